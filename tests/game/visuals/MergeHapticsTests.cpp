// Every merge of the real game scene buzzes, harder for bigger merges, and not at all with the
// player's haptics setting off.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "game/visuals/MergeHaptics.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {

using Engine::HapticPulse;

// Starts the real game scene, fires MergeStart signals of chosen sizes on its bus and compares the
// pulses recorded by Engine::Haptics. The recorder and the enabled setting are static, so they are
// cleared or restored around each use.
class MergeHapticsTest : public GameFixture {
protected:
    void TearDown() override {
        Engine::Haptics::SetEnabled(true);
        GameFixture::TearDown();
    }
    std::vector<HapticPulse> PulsesOf(std::initializer_list<int> mergeSizes) {
        Engine::Haptics::ClearRecorded();
        // The pulses are read straight after firing, with no world step, so the handler must react
        // within Fire.
        for (int size : mergeSizes) bus->Fire(Signals::MergeStart{MatColor::Green, size, glm::vec3(0)});
        return Engine::Haptics::RecordedPulses();
    }
};

TEST_F(MergeHapticsTest, EachMergePulsesByItsSize) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // Both thresholds are inclusive: a merge of exactly MediumFrom or HeavyFrom already gets the
    // stronger pulse.
    EXPECT_EQ(PulsesOf({5, 6, MergeHaptics::MediumFrom, 9, MergeHaptics::HeavyFrom, 15}),
              (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Light, HapticPulse::Medium,
                                        HapticPulse::Medium, HapticPulse::Heavy, HapticPulse::Heavy}));
    Engine::Haptics::SetEnabled(false);
    EXPECT_TRUE(PulsesOf({5, 12}).empty()) << "haptics off in the settings";
}

}  // namespace Stackfold::Testing
