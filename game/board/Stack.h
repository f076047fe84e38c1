// A pile of coloured blocks on a board node or in a dock slot: the unit the player drags. It keeps
// its blocks bottom first, shows its direction arrow and block count, and plays the grow, squeeze,
// shake and box animations. Made from StackPrb by the stack factory; the stack manager drives it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockFactory.h"

namespace Engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
class TextLabel;
class Transform;
}  // namespace Engine

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;
class Block;
class GameplayConfiguration;

class Stack : public Engine::Component {
public:
    // How long the dock's show, shrink and the box release take.
    static constexpr float ScaleAnimDuration = 0.25f;
    // The scale of a stack shut in a box.
    static constexpr float InBoxScale = 0.3f;

    void DependencyInjection(GameplayConfiguration* gameplay, AssetsConfiguration* assets,
                             BlockFactory* factory, TemplateRegistry* templateRegistry);

    GameplayConfiguration* gameplayConfiguration = nullptr;
    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    BlockFactory* blockFactory = nullptr;

    // Read and written without side effects; SetUnfloldDirection also updates the arrow.
    Stackfold::UnfoldDirection UnfoldDirection = Stackfold::UnfoldDirection::Static;
    bool IsInDock = false;

    // Presentation parts, wired by the template; a stack made without them still works.
    Engine::Transform* ArrowTR = nullptr;
    Engine::Transform* BlockCountTextTR = nullptr;
    Engine::TextLabel* BlockText = nullptr;
    // The board arrow's picture: a flat arrow tinted with the top colour's arrow colour.
    Engine::MeshRenderer* ArrowSprite = nullptr;
    Engine::GameObject* ArrowInDockGO = nullptr;
    Engine::Transform* ArrowRotatorTR = nullptr;
    Engine::TextLabel* ArrowInDockNumberText = nullptr;
    Engine::MeshRenderer* ArrowInDockMR = nullptr;
    Engine::BoxCollider* collider = nullptr;

    // --- contents
    // `count` new blocks of one colour and a random direction (never Static).
    Stack* Initialize(int count, MatColor color, bool isInDock);
    Stack* Initialize(int count, MatColor color, Stackfold::UnfoldDirection ud, bool isInDock);
    // One new block per colour, the first at the bottom.
    Stack* Initialize(const std::vector<MatColor>& colors, Stackfold::UnfoldDirection ud, bool isInDock);
    // Adopts existing blocks in order, keeping where they are; the direction stays.
    Stack* Initialize(bool isInDock, const std::vector<Block*>& newBlocks);
    // Appends a block that keeps its parent (it is on its way here).
    void AddBlock(Block* b);
    // Appends blocks in order, each made a child at the stack's origin.
    void AddBlocks(const std::vector<Block*>& newBlocks);

    int Count() const { return static_cast<int>(blocks.size()); }
    const std::vector<Block*>& Blocks() const { return blocks; }
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);

    Block* Peak() const;
    // Removes the top block and detaches it from the stack; none when empty.
    Block* Pop();
    MatColor GetTopColor() const;
    // Pops while the top shows the colour the top had at the start; top first.
    std::vector<Block*> PopTopLayer();
    std::vector<Block*> PopTopBlock();
    // Pops all but the bottom block, top first.
    std::vector<Block*> PopAllButOne();
    Stack* ToggleCollider(bool enabled);

    // --- presentation
    // Sets the direction and its arrow now (delay 0) or after `delay` seconds of real time.
    void SetUnfloldDirection(Stackfold::UnfoldDirection unfold, float delay);
    void SetupArrow();
    void SetupArrowColors();
    // Writes the count into the labels, puts the arrows on top and shows the one that applies.
    void UpdateNumberOfBlocks();
    void PutInBox();
    Engine::Tween BoxDestroyedStackAnim();

    // --- animations; each ends within its configured duration
    // Blocks rise to their first spacing, then settle at their final one.
    Stack* Grow();
    // Blocks gather at the stack's origin as it lands.
    void Squeeze();
    // A short sway of the blocks (and the arrow) towards a direction, higher blocks further.
    void Shake(Stackfold::UnfoldDirection startUnfoldDir);
    void DEV_Shake() { Shake(Stackfold::UnfoldDirection::Left); }

    // Rest position of block i in the stack's space.
    glm::vec3 RestPosition(int i) const;
    // True while a grow, squeeze or shake of this stack still moves a block.
    bool IsAnimating() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Block* CreateBlock(MatColor color);
    void ApplyDirection(Stackfold::UnfoldDirection unfold);
    void FitCollider();
    glm::vec2 GrowThresholds() const;

    void Track(const Engine::Tween& tween);

    // Bottom block first.
    std::vector<Block*> blocks;
    // The grow, squeeze and shake tweens started last, for IsAnimating.
    std::vector<Engine::Tween> tweens;
    std::size_t sweepAt = 16;  // the size at which Track next drops the finished ones
    Engine::DelayedCallHandle pendingDirection;
};

}  // namespace Stackfold
