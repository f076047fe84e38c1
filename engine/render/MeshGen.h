// Meshes built in code: the rounded box (blocks), the tile, the quad (sprites), the arrow and the crate.
// All sizes are in world units and every mesh is centred on its origin.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace Engine::MeshGen {

// A box with chamfered edges and corners (24 vertices, 44 triangles). Each vertex carries the normal of
// its face, so the chamfers shade as a smooth rounded edge.
MeshData RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.15f,
                    MeshPattern pattern = MeshPattern::Plain);

// A flat rounded square lying in the XZ plane facing +Y (corner radius as a fraction of the side).
MeshData Tile(float size = 1.0f, float cornerRadius = 0.18f, int cornerSegments = 4);

// A unit quad in the XY plane facing -Z (toward a camera with no rotation); v = 0 at the top edge.
MeshData Quad();

// A flat arrow lying in the XZ plane, pointing +Z, facing +Y, one unit long.
MeshData Arrow();

// A crate: a rounded box painted with boards and a frame by the shader.
MeshData Crate(glm::vec3 size = glm::vec3(1.0f), float radius = 0.06f);

}  // namespace Engine::MeshGen
