// Running an action after some seconds of game time as a routine owned by a component, so it is
// dropped when that component's object is deactivated or the component is destroyed first
// (unlike Engine::Invoke's delayed call, which only ends with the component).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Utility::DelayedExecution {

// Waits `time` seconds of scaled time, then calls theDelegate once. Even a time of 0 waits for the
// next frame.
Engine::Routine ExecuteAfterTime(float time, std::function<void()> theDelegate);

// Starts ExecuteAfterTime on `me`. An inactive `me` cannot start routines (the engine logs an
// error), and then the action never runs.
Engine::RoutineHandle Invoke(Engine::Component* me, std::function<void()> theDelegate, float time);

}  // namespace Utility::DelayedExecution
