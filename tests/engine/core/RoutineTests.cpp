// Routines: waits, nesting, ending with their owner, exceptions, and delayed calls.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {
// An empty component is enough here: the tests need only something with StartRoutine, Invoke and a
// game object that can be deactivated or destroyed.
struct Host : Component {};

// World has to be declared before host, because members are initialised in declaration order and
// host is created through world.
struct RoutineTest : ::testing::Test {
    World world;
    Host* host = world.CreateGameObject("host")->AddComponent<Host>();
};

// Counts before it waits, so starting it already adds one. The loop has no exit: the routine goes
// on until its owner or StopAllRoutines ends it. The counter is held by reference and must outlive
// the routine.
Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await WaitForSeconds{0.5f};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // Awaiting another routine suspends this one until the child has finished, so "parent end"
    // can't be logged before "child end".
    co_await Child(log);
    log.push_back("parent end");
}
}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int counter = 0;
    host->StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    world.Step();
    world.Step();
    // One count from the start itself plus one for each of the two steps makes 3.
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenDone) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // 0.4 s is short of the child's 0.5 s wait, so the log still has its two start lines. The next
    // 0.2 s brings the total to 0.6 s, and child and parent both finish within that run.
    world.RunFor(0.4f);
    EXPECT_EQ(log.size(), 2u);
    world.RunFor(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeIgnoresIt) {
    bool scaledDone = false, realDone = false;
    // The flag is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object and would dangle if that object went first.
    auto scaled = [](bool& done) -> Routine {
        co_await WaitForSeconds{1};
        done = true;
    };
    auto real = [](bool& done) -> Routine {
        co_await WaitForSecondsRealtime{1};
        done = true;
    };
    host->StartRoutine(scaled(scaledDone));
    host->StartRoutine(real(realDone));
    // At half speed 1.05 real seconds are only 0.525 scaled seconds, enough for the realtime wait
    // alone. After another second the scaled clock stands at 1.025 and passes the 1 s wait.
    Time::timeScale = 0.5f;
    world.RunFor(1.05f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    world.RunFor(1.0f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, EndsWhenOwnerIsDeactivatedOrDestroyed) {
    int counter = 0;
    host->StartRoutine(CountFrames(counter));
    host->gameObject()->SetActive(false);
    // Reactivation comes before any step, so a routine that was merely paused would count again in
    // the next step. The counter staying at 1 shows that it was ended.
    host->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(counter, 1) << "deactivation ends routines for good";

    // A fresh routine is needed, since the first one is gone and could not show what Destroy does.
    host->StartRoutine(CountFrames(counter));
    Destroy(host->gameObject());
    world.Step();
    world.Step();
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineIsSafe) {
    int after = 0;
    // The first wait matters: the stop then happens while the world is resuming this routine, not
    // inside StartRoutine.
    auto selfStopping = [](Host* h, int& after) -> Routine {
        co_await NextFrame{};
        h->StopAllRoutines();
        ++after;  // runs on until the next wait, then the routine is gone
        co_await NextFrame{};
        ++after;
    };
    host->StartRoutine(selfStopping(host, after));
    world.RunFor(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    int counter = 0;
    // Throws after one wait, so the exception surfaces during a world step and not in the
    // StartRoutine call.
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartRoutine(failing());
    host->StartRoutine(CountFrames(counter));
    world.RunFor(0.1f);
    EXPECT_EQ(world.RunningRoutineCount(), 1u);
    // The start gives 1, so more than 3 means the other routine kept running for at least three
    // frames beside the failed one.
    EXPECT_GT(counter, 3);
}

TEST_F(RoutineTest, WaitUntilPolls) {
    bool flag = false, done = false;
    auto waiter = [](bool& flag, bool& done) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        done = true;
    };
    host->StartRoutine(waiter(flag, done));
    world.RunFor(0.2f);
    EXPECT_FALSE(done);
    // Setting the flag wakes nothing by itself; the condition is looked at again in the next step.
    flag = true;
    world.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DelayedCallsHonourTimeScaleAndOwnerLife) {
    int scaled = 0, unscaled = 0, owned = 0;
    // With the scaled clock at a standstill, 0.3 s of running can finish only the call that asked
    // for unscaled time through its last argument.
    Time::timeScale = 0;
    DelayedCall(0.2f, [&] { ++scaled; });
    DelayedCall(
        0.2f, [&] { ++unscaled; }, true);
    host->Invoke([&] { ++owned; }, 0.1f);
    // The owner goes before any time has passed. The later run at normal speed lasts longer than
    // the 0.1 s delay, so a surviving call would show up in owned.
    DestroyImmediate(host->gameObject());
    world.RunFor(0.3f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::timeScale = 1;
    world.RunFor(0.3f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(owned, 0) << "Invoke dies with its component";
}

namespace {
// Shared by every fade: each one starts from the value the previous one left here.
float decorationValue = 0.0f;

Tween Fade(Object* owner, float to, float seconds) {
    return Tweens::To<float>(Ref<Object>(owner), [] { return decorationValue; },
                             [](float v) { decorationValue = v; }, to, seconds);
}

Routine Pulse(Object* owner) {
    for (;;) {
        // The fade takes 0.2 s and the wait 0.3 s, so one fade is over before the next begins.
        Fade(owner, 1.0f, 0.2f);
        co_await WaitForSeconds{0.3f};
    }
}
}  // namespace

// A looping decoration keeps the screen alive at a reduced rate, never at full rate: its routine,
// the tweens it starts and an endless tween count as decorating, anything else as animating.
TEST_F(RoutineTest, DecorationsDecorateAndEverythingElseAnimates) {
    EXPECT_FALSE(world.IsAnimating());
    EXPECT_FALSE(world.IsDecorating());

    host->StartDecorationRoutine(Pulse(host));
    world.Step();
    EXPECT_FALSE(world.IsAnimating()) << "the pulse and its tween only decorate";
    EXPECT_TRUE(world.IsDecorating());

    host->StopAllRoutines();
    Tween endless = Fade(host, 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    world.RunFor(0.3f);  // the pulse's last tween is over
    EXPECT_FALSE(world.IsAnimating()) << "an endless loop only decorates";
    EXPECT_TRUE(world.IsDecorating());

    // The endless tween has to go first, or the world would still be decorating at the final
    // check.
    endless.Kill();
    Fade(host, 2.0f, 0.5f);
    EXPECT_TRUE(world.IsAnimating()) << "a tween of its own moves something";
    // Lets the 0.5 s fade run out, so that the routine alone accounts for the animating state
    // below.
    world.RunFor(0.6f);
    int frames = 0;
    host->StartRoutine(CountFrames(frames));
    EXPECT_TRUE(world.IsAnimating()) << "a routine of its own moves something";
    EXPECT_FALSE(world.IsDecorating());
}
