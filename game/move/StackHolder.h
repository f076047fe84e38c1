// One dock slot: the input stack waiting there for the player, with its show and shrink-away
// animations. The stack manager creates three and fills them.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Stackfold {

class Stack;

class StackHolder : public Engine::Component {
public:
    // The input stack the slot holds, or none.
    Engine::Ref<Stack> MyStack;

    // Shrinks the stack away and destroys it when the shrink ends; the slot forgets it at once.
    Engine::Tween DestroyStack();
    // Scales the stack up to `scale` with a springy overshoot.
    Engine::Tween ShowAnim(float scale);
};

}  // namespace Stackfold
