// A mesh on the CPU side: vertices and 16-bit triangle indices. MeshGen builds them, MeshLibrary names
// them, and the GL back end uploads them. Meshes are low-poly; the shader does the visual rounding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

using MeshId = std::uint16_t;
inline constexpr MeshId InvalidMesh = 0xFFFF;

// Surface detail the mesh shader paints from the vertex's uv.
enum class MeshPattern : std::uint8_t {
    Plain = 0,
    Planks = 1,     // crate: a frame and horizontal boards
    TileInset = 2,  // tile: a soft inset rim
};

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    float pattern = 0.0f;  // a MeshPattern value
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t>
        indices;  // triangles; front faces wind counter-clockwise about the outward normal

    std::size_t TriangleCount() const { return indices.size() / 3; }
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace Engine
