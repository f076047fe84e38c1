// Names meshes and hands out MeshIds. The built-ins ("RoundedBox", "Tile", "Quad", "Arrow", "Crate",
// "Slab") exist from the start; the game may register its own. Scene components look meshes up here;
// the GL back end uploads each mesh the first time a frame uses it (again when it is replaced).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshData.h"

namespace Engine {

class MeshLibrary {
public:
    MeshLibrary();  // registers the built-ins

    // The process-wide library that scene components and the renderers use.
    static MeshLibrary& Current();

    // Adds a mesh, or replaces the one of that name (its id stays, its revision grows).
    MeshId Register(std::string name, MeshData mesh);
    MeshId Find(std::string_view name) const;  // InvalidMesh when unknown

    bool Contains(MeshId id) const { return id < entries_.size(); }
    const MeshData& Get(MeshId id) const { return entries_.at(id).mesh; }
    const std::string& Name(MeshId id) const { return entries_.at(id).name; }
    unsigned Revision(MeshId id) const { return entries_.at(id).revision; }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        MeshData mesh;
        unsigned revision = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine
