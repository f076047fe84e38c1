// A stack's block list, labels, arrows and animations.
#include "game/board/Stack.h"

#include <algorithm>
#include <string>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/TextLabel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/templates/TemplateRegistry.h"

namespace Stackfold {

namespace {

// Keeps the pile as a list of blocks, bottom first, and derives labels, arrows, corner marks and
// collider from it. Every change to the list ends in UpdateNumberOfBlocks, which brings those
// parts up to date. Direction changes pass through ApplyDirection, at once or from a single
// pending delayed call. The grow, squeeze and shake animations hand their tweens to Track, and
// IsAnimating looks through what it holds. Block spacing comes from GrowThresholds throughout, so
// arrows, touch target and resting blocks agree on the height.
constexpr glm::quat Identity{1, 0, 0, 0};
const glm::vec3 Up{0, 1, 0};
// The count label lies flat on top of the stack, readable from the camera above the board.
const glm::quat LabelLyingFlat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
// The arrows sit this far below the top of the pile's spacing, on the top block's face.
constexpr float ArrowSink = 0.05f;

// Degrees about the vertical axis. A turn of 90 carries +z to +x, which matches the axes
// ShakeOffset uses for Up and Right, so the two must change together. Up and Static both give 0.
float ArrowAngle(UnfoldDirection direction) {
    switch (direction) {
        case UnfoldDirection::Down:
            return 180.0f;
        case UnfoldDirection::Left:
            return -90.0f;
        case UnfoldDirection::Right:
            return 90.0f;
        default:
            return 0.0f;
    }
}

// The full reach of a sway in the stack's own space; Shake gives each block only a fraction of it.
// Static yields no offset.
glm::vec3 ShakeOffset(UnfoldDirection direction) {
    switch (direction) {
        case UnfoldDirection::Up:
            return {0, 0, 0.35f};
        case UnfoldDirection::Down:
            return {0, 0, -0.35f};
        case UnfoldDirection::Left:
            return {-0.35f, 0, 0};
        case UnfoldDirection::Right:
            return {0.35f, 0, 0};
        default:
            return {0, 0, 0};
    }
}

}  // namespace

void Stack::DependencyInjection(GameplayConfiguration* gameplay, AssetsConfiguration* assets,
                                BlockFactory* factory, TemplateRegistry* templates) {
    templateRegistry = templates;
    gameplayConfiguration = gameplay;
    assetsConfiguration = assets;
    blockFactory = factory;
}

void Stack::Awake() {
    // A new stack cannot be picked until the dock (or bomb mode) enables it.
    ToggleCollider(false);
}

// The pending call captures this stack, so it has to be killed before the stack goes. Tweens on
// the remaining blocks are completed without callbacks, since Grow's callback would start another
// move on a block that is being destroyed.
void Stack::OnDestroy() {
    if (pendingDirection) Engine::World::Current().KillDelayedCall(pendingDirection);
    // Only the blocks still under the stack: one on its way here may already be gone with its pivot.
    for (Engine::Transform* child : transform()->children())
        if (child->gameObject()->GetComponent<Block>())
            Engine::Tweens::Complete(child, /*withCallbacks*/ false);
}

// x is the spacing blocks first rise to in Grow, y the spacing they rest at. The fallback serves a
// stack that was given no configuration.
glm::vec2 Stack::GrowThresholds() const {
    return gameplayConfiguration ? gameplayConfiguration->GrowThresholds : glm::vec2(0.3f, 0.25f);
}

glm::vec3 Stack::RestPosition(int i) const {
    return Up * GrowThresholds().y * static_cast<float>(i);
}

// ---------------------------------------------------------------- contents

Block* Stack::CreateBlock(MatColor color) {
    // New blocks all start at the stack's own position, one inside the other, until Grow spreads
    // them.
    Block* block = blockFactory->Create(GetPosition(), Identity, transform());
    block->Initialize(color);
    return block;
}

Stack* Stack::Initialize(int count, MatColor color, bool isInDock) {
    // The drawn number is cast straight to the enum, so this relies on the order of the values in
    // UnfoldDirection.
    const auto direction = static_cast<Stackfold::UnfoldDirection>(Engine::Random::Range(0, 4));
    return Initialize(count, color, direction, isInDock);
}

Stack* Stack::Initialize(int count, MatColor color, Stackfold::UnfoldDirection ud, bool isInDock) {
    // A negative count is raised to 0 first; cast to size_t as it is, -1 would ask for an enormous
    // list.
    return Initialize(std::vector<MatColor>(static_cast<size_t>(std::max(count, 0)), color), ud, isInDock);
}

Stack* Stack::Initialize(const std::vector<MatColor>& colors, Stackfold::UnfoldDirection ud, bool isInDock) {
    IsInDock = isInDock;
    for (MatColor color : colors) blocks.push_back(CreateBlock(color));
    // Must follow the loop and the IsInDock assignment: the arrow takes its tint from the top
    // block, and the dock flag decides which arrow shows.
    SetUnfloldDirection(ud, 0);
    UpdateNumberOfBlocks();
    return this;
}

Stack* Stack::Initialize(bool isInDock, const std::vector<Block*>& newBlocks) {
    IsInDock = isInDock;
    // Replaces the list, unlike the colour overload, which appends to it.
    blocks = newBlocks;
    for (Block* block : blocks) block->transform()->SetParent(transform(), true);
    UpdateNumberOfBlocks();
    return this;
}

// The block counts from this moment, before it lands, so the label and GetTopColor already include
// it.
void Stack::AddBlock(Block* b) {
    blocks.push_back(b);
    UpdateNumberOfBlocks();
}

void Stack::AddBlocks(const std::vector<Block*>& newBlocks) {
    for (Block* block : newBlocks) {
        blocks.push_back(block);
        block->transform()->SetParent(transform(), true);
        block->transform()->SetLocalPosition(glm::vec3(0));
    }
    UpdateNumberOfBlocks();
}

glm::vec3 Stack::GetPosition() const {
    return transform()->position();
}

void Stack::SetPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
}

Block* Stack::Peak() const {
    return blocks.empty() ? nullptr : blocks.back();
}

Block* Stack::Pop() {
    if (blocks.empty()) return nullptr;
    Block* top = blocks.back();
    blocks.pop_back();
    // Detached but kept where it is in the world, so it can be animated or moved to another stack
    // whatever happens to this one.
    top->transform()->SetParent(nullptr, true);
    UpdateNumberOfBlocks();
    return top;
}

MatColor Stack::GetTopColor() const {
    return blocks.empty() ? MatColor::None : blocks.back()->GetMatColor();
}

// The colour is fixed before the first pop. With red, blue, blue from the bottom up, the two blues
// are returned and the red stays. On an empty stack the colour is None on both sides of the
// comparison, so the empty check is what ends the loop.
std::vector<Block*> Stack::PopTopLayer() {
    std::vector<Block*> popped;
    const MatColor layer = GetTopColor();
    while (!blocks.empty() && GetTopColor() == layer) popped.push_back(Pop());
    UpdateNumberOfBlocks();
    return popped;
}

std::vector<Block*> Stack::PopTopBlock() {
    std::vector<Block*> popped;
    if (Block* top = Pop()) popped.push_back(top);
    return popped;
}

std::vector<Block*> Stack::PopAllButOne() {
    std::vector<Block*> popped;
    while (Count() > 1) popped.push_back(Pop());
    return popped;
}

Stack* Stack::ToggleCollider(bool enabled) {
    if (collider) collider->SetEnabled(enabled);
    return this;
}

// ---------------------------------------------------------------- presentation

void Stack::SetUnfloldDirection(Stackfold::UnfoldDirection unfold, float delay) {
    // The newest request wins. If Left were due in half a second and Down were set now, the old
    // call would otherwise turn the stack back to Left later.
    if (pendingDirection) {
        Engine::World::Current().KillDelayedCall(pendingDirection);
        pendingDirection = {};
    }
    if (delay == 0) {
        ApplyDirection(unfold);
        return;
    }
    pendingDirection = Engine::World::Current().DelayedCall(
        delay,
        [this, unfold] {
            // The call has now run, so the handle is cleared and neither a later direction change
            // nor OnDestroy tries to kill it.
            pendingDirection = {};
            ApplyDirection(unfold);
        },
        /*ignoreTimeScale*/ true, this);
}

void Stack::ApplyDirection(Stackfold::UnfoldDirection unfold) {
    UnfoldDirection = unfold;
    SetupArrowColors();
    SetupArrow();
    // Whether the board arrow shows depends on the direction too: Static hides it.
    UpdateNumberOfBlocks();
}

void Stack::SetupArrow() {
    const glm::quat turn = glm::angleAxis(glm::radians(ArrowAngle(UnfoldDirection)), Up);
    if (ArrowTR) ArrowTR->SetLocalRotation(turn);
    if (ArrowRotatorTR) ArrowRotatorTR->SetLocalRotation(turn);
    // The arrows turn in local space, but the labels get a world rotation, and get it afterwards,
    // so a label that hangs under an arrow still ends up flat.
    if (BlockCountTextTR) BlockCountTextTR->SetRotation(LabelLyingFlat);
    // The dock's number turns with its arrow but must stay readable too.
    if (ArrowInDockNumberText) ArrowInDockNumberText->transform()->SetRotation(LabelLyingFlat);
}

void Stack::SetupArrowColors() {
    const MatColor top = GetTopColor();
    // An empty stack has no colour to show, so its arrows and label keep their last tint.
    if (!assetsConfiguration || top == MatColor::None) return;
    if (ArrowInDockMR)
        ArrowInDockMR->sharedMaterial = templateRegistry->GetMaterial(assetsConfiguration->GetArrowMat(top));
    const Engine::Rgba arrowColor = assetsConfiguration->GetArrowColor(top);
    if (BlockText) BlockText->color = arrowColor;
    if (ArrowSprite) ArrowSprite->material()->color = arrowColor;
}

void Stack::UpdateNumberOfBlocks() {
    const std::string count = std::to_string(Count());
    if (BlockText) BlockText->text = count;
    if (ArrowInDockNumberText) ArrowInDockNumberText->text = count;

    // Local to the stack, so the arrows stay on top however the dock scales the stack.
    const glm::vec3 top = Up * (GrowThresholds().y * static_cast<float>(Count()) - ArrowSink);
    // With a spacing of 0.25 and three blocks, the arrows sit at 0.75 - 0.05 = 0.70, while the top
    // block rests at 0.50.
    if (ArrowTR) ArrowTR->SetLocalPosition(top);
    if (ArrowRotatorTR) ArrowRotatorTR->SetLocalPosition(top);

    // A single block gets no arrow: PopAllButOne would find nothing to take from it. This flag and
    // IsInDock exclude each other, so the board and dock arrows are not switched on together.
    const bool showBoardArrow =
        !IsInDock && Count() >= 2 && UnfoldDirection != Stackfold::UnfoldDirection::Static;
    if (ArrowTR) ArrowTR->gameObject()->SetActive(showBoardArrow);
    if (ArrowInDockGO) ArrowInDockGO->SetActive(IsInDock);
    // The top block's shape mark makes room for whichever arrow shows on it.
    const bool labelsOnTop = showBoardArrow || (IsInDock && ArrowInDockGO);
    // Goes through the whole pile, because the block that was on top before a push must have its
    // mark moved back.
    for (int i = 0; i < Count(); ++i)
        blocks[static_cast<size_t>(i)]->SetMarkInCorner(labelsOnTop && i == Count() - 1);
    FitCollider();
}

// At a spacing of 0.25 one block would give 0.25 and is raised to 0.5, while four blocks give 1.0.
// Centring at half the height keeps the bottom of the box at the stack's origin.
void Stack::FitCollider() {
    if (!collider) return;
    // The whole pile is the touch target, at least one block high.
    const float height = std::max(GrowThresholds().y * static_cast<float>(Count()), 0.5f);
    collider->size = glm::vec3(1.0f, height, 1.0f);
    collider->center = glm::vec3(0, height * 0.5f, 0);
}

void Stack::PutInBox() {
    transform()->SetLocalScale(glm::vec3(InBoxScale));
}

// OutBack carries the scale slightly past 1 before it settles. The tween goes to the caller and
// not to Track, so IsAnimating does not report it.
Engine::Tween Stack::BoxDestroyedStackAnim() {
    return Engine::Tweens::Scale(transform(), 1.0f, ScaleAnimDuration).SetEase(Engine::Ease::OutBack);
}

// ---------------------------------------------------------------- animations

void Stack::Track(const Engine::Tween& tween) {
    // Finished tweens are dropped only once the list has doubled since the last sweep: a stack that
    // starts one tween per block does linear work in all, not a sweep of every earlier one per block.
    if (tweens.size() >= sweepAt) {
        std::erase_if(tweens, [](const Engine::Tween& t) { return !t.IsActive(); });
        // If 10 tweens survive the sweep the next one comes at 20; if 5 survive, the minimum of 16
        // applies.
        sweepAt = std::max<std::size_t>(16, 2 * tweens.size());
    }
    tweens.push_back(tween);
}

// Checks each tween's state, because finished ones may stay in the list until the next sweep.
bool Stack::IsAnimating() const {
    return std::any_of(tweens.begin(), tweens.end(), [](const Engine::Tween& t) { return t.IsActive(); });
}

Stack* Stack::Grow() {
    const glm::vec2 thresholds = GrowThresholds();
    const float first = gameplayConfiguration ? gameplayConfiguration->GrowFirstDuration : 0.1f;
    const float second = gameplayConfiguration ? gameplayConfiguration->GrowSecondDuration : 0.1f;
    for (int i = 0; i < Count(); ++i) {
        Engine::Transform* block = blocks[static_cast<size_t>(i)]->transform();
        const glm::vec3 rest = Up * thresholds.y * static_cast<float>(i);
        // With spacings 0.3 and 0.25, block 2 rises to 0.6 and then settles at 0.5. The callback
        // runs after Grow has returned, so the rest position and duration are captured by value.
        Track(Engine::Tweens::LocalMove(block, Up * thresholds.x * static_cast<float>(i), first)
                  .OnComplete([self = Engine::Ref<Stack>(this), block, rest, second] {
                      // The block may have left a stack that is gone by now; it still settles.
                      Engine::Tween settle = Engine::Tweens::LocalMove(block, rest, second);
                      if (self) self->Track(settle);
                  }));
    }
    return this;
}

void Stack::Squeeze() {
    const float duration = gameplayConfiguration ? gameplayConfiguration->SqueezeDuration : 0.1f;
    for (int i = 0; i < Count(); ++i) {
        Engine::Transform* block = blocks[static_cast<size_t>(i)]->transform();
        // The target is the stack's world position at this moment; a stack that moves on
        // afterwards is not followed.
        Track(Engine::Tweens::Move(block, GetPosition(), duration));
        // Once gathered in one place, the upper blocks would otherwise have their faces in the
        // same planes as the bottom block's.
        if (i > 0) block->SetLocalScale(glm::vec3(0.99f));
    }
}

void Stack::Shake(Stackfold::UnfoldDirection startUnfoldDir) {
    const int n = Count();
    // Also guards the division by n below.
    if (n == 0) return;
    const glm::vec3 offset = ShakeOffset(startUnfoldDir);
    const float d = 1.0f / static_cast<float>(n);
    const float first = gameplayConfiguration ? gameplayConfiguration->ShakeFirstDuration : 0.1f;
    const float second = gameplayConfiguration ? gameplayConfiguration->ShakeSecondDuration : 0.2f;

    // Block i leans by i/n of the offset, so the bottom one stays put. In a pile of four swaying
    // Right, the top block moves 0.35 * 3/4 = 0.2625, holds for 0.09 seconds and returns with an
    // overshoot of 4.3. Higher blocks therefore come back later and spring further.
    auto sway = [&](Engine::Transform* target, const glm::vec3& rest, int i) {
        const float k = static_cast<float>(i);
        Track(Engine::Sequence::Create()
                  .Append(Engine::Tweens::LocalMove(target, rest + offset * d * k, first)
                              .SetEase(Engine::Ease::InCubic))
                  .AppendInterval(k * 0.03f)
                  .Append(Engine::Tweens::LocalMove(target, rest, second)
                              .SetEase(Engine::Ease::OutBack, 3.7f + 0.2f * k))
                  .SetTarget(target));
    };
    for (int i = 0; i < n; ++i) {
        Engine::Transform* block = blocks[static_cast<size_t>(i)]->transform();
        // Starts from the exact rest position, so a block caught in another animation does not
        // carry its offset into the sway.
        block->SetLocalPosition(RestPosition(i));
        sway(block, RestPosition(i), i);
    }
    // Uses the top block's index, so the arrow leans and returns in time with the block it lies
    // on. Its rest is the height UpdateNumberOfBlocks gave it.
    if (ArrowTR) sway(ArrowTR, ArrowTR->localPosition(), n - 1);
}

}  // namespace Stackfold
