// Delayed actions as routines owned by a component.
#include "utility/DelayedExecution.h"

#include <utility>

namespace Utility::DelayedExecution {

Engine::Routine ExecuteAfterTime(float time, std::function<void()> theDelegate) {
    co_await Engine::WaitForSeconds{time};
    if (theDelegate) theDelegate();
}

Engine::RoutineHandle Invoke(Engine::Component* me, std::function<void()> theDelegate, float time) {
    return me->StartRoutine(ExecuteAfterTime(time, std::move(theDelegate)));
}

}  // namespace Utility::DelayedExecution
