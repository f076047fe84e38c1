// The shape mark on top of each block, one shape per colour (blue circle, green triangle, red square,
// yellow star, purple diamond), so that players who cannot tell the colours apart can still play.
// Flat low-poly meshes registered in the mesh library; blocks pick theirs when their colour is set.
#pragma once

#include <string>

#include "configuration/vocabulary/MatColor.h"
#include "engine/render/MeshData.h"

namespace Stackfold::BlockMarks {

// The mark's side length or diameter, in world units (a block is 0.9 wide).
inline constexpr float Size = 0.42f;

// Registers the mark meshes once ("Mark_Circle", "Mark_Triangle", "Mark_Square", "Mark_Star",
// "Mark_Diamond"); safe to call again.
void RegisterMeshes();
// The mark mesh of a colour's blocks, registered on first use; empty for a colour without one.
std::string MeshFor(MatColor color);

// A flat polygon facing up, fanned from its centre (the outline must be star-shaped about it).
Engine::MeshData FlatShape(const std::vector<glm::vec2>& outline);

}  // namespace Stackfold::BlockMarks
