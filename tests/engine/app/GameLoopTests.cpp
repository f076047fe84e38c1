// The shared frame loop ends a run it cannot go on with by an exit code and a logged reason, never
// by an exception escaping to the platform (which aborts the process).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/platform/headless/NullPlatform.h"

namespace {

using namespace Engine;

// Collects the texts of error messages for as long as it lives. The callback holds this object's
// address, so an instance must stay where it was built. The list is declared before the
// subscription, so it exists before the first message can arrive.
struct ErrorEntries {
    std::vector<std::string> texts;
    LogSubscription subscription = Debug::LogMessageReceived().Subscribe(
        [this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) texts.push_back(text);
        });
};

TEST(GameLoop, ASceneThatCannotBeBuiltEndsTheRunWithCodeOne) {
    World world;
    world.RegisterScene("Broken", [] { throw std::runtime_error("Levels/Level_3.json: field 'x': bad"); });
    NullPlatform platform;
    GameLoop loop(world, platform, nullptr);
    ErrorEntries errors;
    // The error is expected, so it is kept off the console. The switch outlives the test, so it is
    // turned back on before the first ASSERT, which could leave the function early.
    Debug::SetStderrEnabled(false);
    // Only queues the load: the builder throws later, inside Run, where the loop has to deal with
    // it.
    world.LoadSceneAsync("Broken");
    GameLoopOptions options;
    // Bounds the run in case the error does not end it.
    options.maxFrames = 5;
    options.fixedStep = true;
    EXPECT_EQ(loop.Run(options), 1);
    Debug::SetStderrEnabled(true);
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "The game cannot go on: Levels/Level_3.json: field 'x': bad");
}

TEST(GameLoop, AQuitHandlerThatThrowsIsReported) {
    World world;
    NullPlatform platform;
    GameLoop loop(world, platform, nullptr);
    // Raised as the run ends after its two frames. The exit code must then be 1 although the
    // frames themselves went well.
    EventSubscription quitting =
        Application::Quitting().Subscribe([] { throw std::runtime_error("disk full"); });
    ErrorEntries errors;
    Debug::SetStderrEnabled(false);
    GameLoopOptions options;
    options.maxFrames = 2;
    options.fixedStep = true;
    EXPECT_EQ(loop.Run(options), 1);
    Debug::SetStderrEnabled(true);
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "Quitting failed: disk full");
}

}  // namespace
