// The board's templates: BlockPrb (a rounded slab with its colour's shape mark), StackPrb (arrows,
// count labels and the pointer collider), NodeVisualPrb (a tile the pointer can hit), BoxPrefab (a
// crate with one layer per extra hit), Merge_VFX_Prefab and BombVFX_Prefab, and their materials.
#pragma once

#include "engine/core/World.h"

namespace Engine {
class ParticleSystem;
}

namespace Stackfold {

class Block;
class Box;
class MergeVFX;
class NodeVisual;
class Stack;
class TemplateRegistry;

namespace BoardTemplates {

// The layers of the pickable board pieces: stacks on "Input", tiles on "NodeVisual".
int StackLayer();
int NodeVisualLayer();

// The most extra crate layers a box shows (a power-9 box).
inline constexpr int MaxBoxLayers = 8;

// The pieces take their shared materials from the registry they are built with.
Engine::Template<Block> BlockPrb(const TemplateRegistry& registry);
Engine::Template<Stack> StackPrb(const TemplateRegistry& registry);
Engine::Template<NodeVisual> NodeVisualPrb(const TemplateRegistry& registry);
Engine::Template<Box> BoxPrefab(const TemplateRegistry& registry);
Engine::Template<MergeVFX> Merge_VFX_Prefab();
Engine::Template<Engine::ParticleSystem> BombVFX_Prefab();

// Adds the templates above and the board's shared materials (block, arrow, mark, tile, crate).
void RegisterAll(TemplateRegistry& registry);

}  // namespace BoardTemplates
}  // namespace Stackfold
