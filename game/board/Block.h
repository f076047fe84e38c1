// One coloured slab of a stack, with its three moves: the flip onto a neighbouring node, the slide,
// and the flip over the board's edge into a tumbling fall. Made from BlockPrb by the block factory;
// stacks own their blocks as children, the stack manager moves them between stacks.
#pragma once

#include <glm/glm.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "engine/core/Component.h"
#include "engine/render/scene/Material.h"
#include "game/board/IContent.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Stackfold {

class TemplateRegistry;

class AssetsConfiguration;

class Block : public Engine::Component, public IContent {
public:
    // A falling block is destroyed this long after it starts to tumble.
    static constexpr float FallLifetime = 5.0f;

    void DependencyInjection(AssetsConfiguration* assets, TemplateRegistry* templates) {
        assetsConfiguration = assets;
        templateRegistry = templates;
    }

    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    // The small shape on top that tells colours apart without seeing them.
    Engine::MeshRenderer* markRenderer = nullptr;
    // The same shape on the side that faces the camera, so blocks under others still show theirs.
    Engine::MeshRenderer* sideMarkRenderer = nullptr;
    MatColor color = MatColor::None;

    glm::vec3 GetPosition() const override;
    void SetPosition(const glm::vec3& position) override;
    MatColor GetMatColor() const override { return color; }
    // Stores the colour and shows it: the colour's block material and its shape mark.
    void SetMatColor(MatColor matColor) override;
    Block* Initialize(MatColor matColor);

    // Turns the block half over about `point` and `axis` in `duration` seconds, flashing white, and
    // settles it at originParent's position + origingOffset as originParent's child. With `fall` it
    // tumbles off instead (see FallOff); waitTime only delays a fall.
    void Jump(Engine::Transform* originParent, const glm::vec3& origingOffset, const glm::vec3& point,
              const glm::vec3& axis, float duration, float waitTime, bool fall);
    // Moves the block in a straight line to endPosition in `duration` seconds and makes it
    // originParent's child there. With `fall` it flips over endPosition about fallAxis and tumbles off.
    void Slide(Engine::Transform* originParent, const glm::vec3& endPosition, const glm::vec3& fallAxis,
               float duration, float waitTime, bool fall);
    // Flips over `point` about `axis` after i x 0.1 s, then falls under physics and is destroyed
    // FallLifetime seconds later: blocks pushed off the board.
    void FallOff(const glm::vec3& point, const glm::vec3& axis, float animTime, int i);

    // Moves the shape mark to a corner of the top face (small), out of the way of the arrow and
    // count that a stack shows on its top block, or back to the centre.
    void SetMarkInCorner(bool inCorner);

    // True while a flip or slide runs, and a fall until the block tumbles under physics.
    bool IsMoving() const { return runningMoves > 0; }

private:
    Engine::Routine FlipRoutine(Engine::Ref<Engine::Transform> originParent, glm::vec3 offset,
                                glm::vec3 point, glm::vec3 axis, float duration);
    Engine::Routine SlideRoutine(Engine::Ref<Engine::Transform> originParent, glm::vec3 endPosition,
                                 float duration);
    Engine::Routine FallRoutine(glm::vec3 point, glm::vec3 axis, float waitTime, float duration);
    // Turns the pivot about `axis` by half a turn over `duration`, one frame at a time.
    Engine::Routine TurnHalfOver(Engine::Transform* pivot, glm::vec3 axis, float duration);

    // Keeps the move count right however a move routine ends.
    struct MoveScope {
        explicit MoveScope(Block& block) : block(block) { ++block.runningMoves; }
        ~MoveScope() { --block.runningMoves; }
        MoveScope(const MoveScope&) = delete;
        MoveScope& operator=(const MoveScope&) = delete;
        Block& block;
    };

    int runningMoves = 0;
    bool markInCorner = false;
};

}  // namespace Stackfold
