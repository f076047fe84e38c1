// A stand-alone scene for looking at the game's screens: a stand-in board under the real screen
// templates, opened through the real UI library with sample values published the way the game
// publishes them. Tools and tests take screenshots of it; change the samples to see other states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/Sprite.h"
#include "game/gui/LevelMap.h"
#include "vorn/auto_gui/screens/GUIScreenType.h"

namespace Engine {
class Container;
}
namespace VornExtensions::AutoGUI {
class ApiUI;
class ScreenController;
namespace Settings {
class GUIAPIConfigurator;
}
}  // namespace VornExtensions::AutoGUI

namespace Stackfold {

class ScreensPreview : public Engine::Component {
public:
    // What a booster publishes for its button.
    struct SampleBooster {
        Engine::ReactiveProperty<int> Price{120};
        int UnlockLevel = 3;
        Engine::ReactiveProperty<int> OwnCount{0};
        Engine::ReactiveProperty<bool> Locked{false};
        Engine::ReactiveProperty<std::uint32_t> CurrentLevel{11};
        Engine::ReactiveProperty<float> ShowArrow{0.0f};
        Engine::ReactiveProperty<char16_t> HelpPanelVisible{u'a'};
        Engine::ReactiveProperty<std::string> Refusal{""};
    };
    struct SampleGoal {
        Engine::ReactiveProperty<int> Missing{0};
        Engine::Sprite Picture;
    };

    Engine::ReactiveProperty<int> Level{11};
    Engine::ReactiveProperty<int> Coins{1250};
    Engine::ReactiveProperty<int> MovesLeft{18};
    SampleGoal Goals[3];
    // Bomb with a price, reshuffle free on its unlock level with the hint arrow, a locked third.
    SampleBooster Boosters[3];
    Engine::ReactiveProperty<bool> TutorialFrame{true};
    Engine::ReactiveProperty<std::string> TutorialText{"Connect 5 small block to collect them!"};
    // The lose card's reason: the board full (true) or the moves gone (false).
    Engine::ReactiveProperty<bool> BoardFull{false};
    Engine::ReactiveProperty<int> Stars{2};
    Engine::ReactiveProperty<int> Reward{50};
    Engine::ReactiveProperty<std::string> GoalsProgress{"Blue 8 of 10, Box 2 of 4"};
    Engine::ReactiveProperty<std::string> ContinueLabel{"+5 moves for 90"};
    Engine::ReactiveProperty<bool> CoinsNeeded{false};
    Engine::ReactiveProperty<std::string> CoinsNeededMessage{
        "This costs 90 coins and you have 40. Win levels, open star chests and play the daily level "
        "to earn more."};
    Engine::ReactiveProperty<std::string> DailyText{"Daily level, streak 3"};
    Engine::ReactiveProperty<std::string> ChestText{"Chest opened: +100 coins"};
    Engine::ReactiveProperty<std::string> StarsText{"14 stars, 6 more for the next chest"};
    Engine::ReactiveProperty<bool> MusicOn{true};
    Engine::ReactiveProperty<bool> SoundOn{false};
    Engine::ReactiveProperty<bool> HapticsOn{true};
    Engine::ReactiveProperty<bool> ColorBlindOn{true};
    Engine::ReactiveProperty<bool> ReducedMotionOn{false};
    Engine::ReactiveProperty<bool> HintsOn{true};
    // Levels 1 to 11 won with some stars, level 12 current; a hard level and a wall.
    Engine::ReactiveProperty<LevelMap> Map{MakeLevelMap(11, {3, 2, 3, 1, 3, 3, 2, 3, 1, 2, 3}, [](int level) {
        return level == 9 ? std::string("hard") : level == 13 ? std::string("wall") : std::string();
    })};
    Engine::ReactiveProperty<std::string> Version{"Version 0.9.0 (UI V1.23)"};

    ScreensPreview();
    ~ScreensPreview() override;

    // Opens a screen as the game would (set up and opened).
    void Open(GUIScreenType type);
    VornExtensions::AutoGUI::ScreenController& Screens() const { return *screenController; }
    VornExtensions::AutoGUI::ApiUI& Api() const { return *apiUI; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Publish();

    std::unique_ptr<VornExtensions::AutoGUI::Settings::GUIAPIConfigurator> configurator;
    std::unique_ptr<Engine::Container> container;
    VornExtensions::AutoGUI::ScreenController* screenController = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
};

// Builds the preview in the current world and opens the screen of the kind: the tutorial banner
// comes over the gameplay screen, as on a tutorial level; the others come alone over the board.
ScreensPreview* BuildScreensPreview(GUIScreenType type);

}  // namespace Stackfold
