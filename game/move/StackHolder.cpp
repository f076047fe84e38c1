// The dock slot's animations.
#include "game/move/StackHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/Stack.h"

namespace Stackfold {

// Both animations tween the held stack's own transform and return that tween, or an empty one when
// the slot holds nothing.
Engine::Tween StackHolder::DestroyStack() {
    if (!MyStack) return {};
    // Kept apart from the slot because MyStack is already reset when the shrink ends and the
    // callback needs the object.
    Engine::GameObject* stackObject = MyStack->gameObject();
    Engine::Tween shrink =
        Engine::Tweens::Scale(MyStack->transform(), 0.0f, Stack::ScaleAnimDuration).OnComplete([stackObject] {
            Engine::Destroy(stackObject);
        });
    MyStack.Reset();
    return shrink;
}

Engine::Tween StackHolder::ShowAnim(float scale) {
    if (!MyStack) return {};
    return Engine::Tweens::Scale(MyStack->transform(), scale, Stack::ScaleAnimDuration)
        .SetEase(Engine::Ease::OutBack);
}

}  // namespace Stackfold
