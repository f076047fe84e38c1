// The idle hint on the real scene: it waits ten seconds of play without input, shows the hand on
// the forecast's best drop, hides at a press, and stays away when hints are off or a card is up.
#include "engine/input/Input.h"
#include "game/tutorial/IdleHint.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

using VornExtensions::AutoGUI::Modules::Identity::ID;

class IdleHintTest : public GameFixture {
protected:
    IdleHint* Hint() const { return MainSceneContainer()->Resolve<IdleHint>(); }
    void Play(bool hintsOn = true) {
        Utility::PlayerProgress progress;
        progress.Level.SetValue(2);
        progress.hintsOn = hintsOn;
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
        Start(OpenLevel());
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    }
};

TEST_F(IdleHintTest, TenSecondsWithoutInputShowTheBestDropUntilAPress) {
    Play();
    world->RunFor(9.0f);
    EXPECT_FALSE(Hint()->Shown().has_value());
    world->RunFor(1.5f);
    ASSERT_TRUE(Hint()->Shown().has_value());
    EXPECT_EQ(Hint()->Shown(), Hint()->BestDrop());

    Engine::Input::InjectPointer(Engine::PointerPhase::Down, {5, 5});
    world->Step();
    EXPECT_FALSE(Hint()->Shown().has_value());
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, {5, 5});
    world->RunFor(5.0f);
    EXPECT_FALSE(Hint()->Shown().has_value()) << "the wait starts again";
}

TEST_F(IdleHintTest, ALevelStartedFromTheHomeScreenGetsTheHintToo) {
    homeScreen = true;
    GivenProgress(6, 0);
    Start();
    world->RunFor(0.5f);
    ASSERT_EQ(game->GetGameState(), GameState::Menu);
    Press(ID::HomePlayButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(11.0f);
    EXPECT_TRUE(Hint()->MayHint());
    EXPECT_TRUE(Hint()->Shown().has_value());
}

TEST_F(IdleHintTest, NoHintWhenTurnedOffOrUnderACard) {
    Play(/*hintsOn*/ false);
    world->RunFor(11.0f);
    EXPECT_FALSE(Hint()->Shown().has_value());
    TearDown();
    SetUp();

    Play();
    Press(ID::GameplaySettingsButton);  // the pause menu
    world->RunFor(11.0f);
    EXPECT_FALSE(Hint()->MayHint());
    EXPECT_FALSE(Hint()->Shown().has_value());
}

}  // namespace
}  // namespace Stackfold::Testing
