// The mesh registry with its built-in meshes.
#include "engine/render/MeshLibrary.h"

#include <stdexcept>

#include "engine/render/MeshGen.h"

namespace Engine {

// Keeps meshes in a list and uses a mesh's position there as its MeshId; entries are appended or
// replaced in place, never erased, so ids stay valid. The constructor goes through the same
// Register as later callers, giving the built-ins ids 0 to 5 in this order. Names are found by a
// linear scan.
MeshLibrary::MeshLibrary() {
    Register("RoundedBox", MeshGen::RoundedBox());
    Register("Tile", MeshGen::Tile());
    Register("Quad", MeshGen::Quad());
    Register("Arrow", MeshGen::Arrow());
    Register("Crate", MeshGen::Crate());
    // A block-shaped slab whose bevel is not squashed by scaling a cube.
    Register("Slab", MeshGen::RoundedBox({1.0f, 0.25f, 1.0f}, 0.11f));
}

MeshLibrary& MeshLibrary::Current() {
    static MeshLibrary library;
    return library;
}

MeshId MeshLibrary::Register(std::string name, MeshData mesh) {
    // Both checks run before anything is stored, so a rejected mesh leaves the library as it was.
    if (mesh.vertices.size() > 0xFFFF)
        throw std::invalid_argument("Mesh '" + name + "' has more than 65535 vertices");
    for (const auto index : mesh.indices) {
        if (index >= mesh.vertices.size())
            throw std::invalid_argument("Mesh '" + name + "' has an index past its vertices");
    }
    const MeshId existing = Find(name);
    if (existing != InvalidMesh) {
        entries_[existing].mesh = std::move(mesh);
        ++entries_[existing].revision;
        return existing;
    }
    // Ids end at 65534, because 0xFFFF is InvalidMesh and must not be handed out.
    if (entries_.size() >= InvalidMesh) throw std::length_error("MeshLibrary is full");
    entries_.push_back(Entry{std::move(name), std::move(mesh), 0});
    return static_cast<MeshId>(entries_.size() - 1);
}

MeshId MeshLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<MeshId>(i);
    }
    return InvalidMesh;
}

}  // namespace Engine
