// The screens preview: its own container with the UI library, the game's templates, the sample
// publications, and a flat stand-in for the board and the dock so the layout can be judged.
#include "game/gui/ScreensPreview.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/gui/GameScreens.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"
#include "vorn/auto_gui/modules/StageHelper.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIInstaller.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::UiBuilder;
using VornExtensions::AutoGUI::Modules::BoosterButtonModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

template <class T>
using Holder = BoosterButtonModule::ValueHolder<T>;

// The board and the dock pick from these with % 5, so that divisor must follow the number of
// colours.
const Engine::Rgba BlockColours[] = {
    {0.30f, 0.62f, 1.00f, 1}, {0.36f, 0.82f, 0.42f, 1}, {1.00f, 0.38f, 0.42f, 1},
    {1.00f, 0.80f, 0.20f, 1}, {0.66f, 0.44f, 0.98f, 1},
};

Image* Tile(Engine::Transform* parent, glm::vec2 centre, float side, Engine::Rgba colour) {
    Image* tile = UiBuilder::Panel(parent, "Tile", colour, side * 0.22f);
    tile->gradientBottom = Engine::Rgba(glm::vec3(colour) * 0.85f, 1);
    tile->shadowColor = Engine::Rgba(glm::vec3(colour) * 0.55f, 1);
    // A hard, darker shadow shifted down by 12% of the side reads as the block's thickness: about
    // 15 units for a side of 128.
    tile->shadowOffset = {0, -side * 0.12f};
    tile->shadowSoftness = 1.5f;
    tile->raycastTarget = false;
    tile->rectTransform()->Place({0.5f, 1}, {side, side}, {centre.x, -centre.y});
    return tile;
}

// A board of 5 x 5 nodes below the HUD and the tutorial banner, with the three dock stacks just
// under it, roughly where the camera frames them on a phone: what the screens must leave visible.
void BuildStandInBoard() {
    // Sort order 0 keeps the board under the game's screens, whose orders begin at 95.
    Engine::UI::Canvas* canvas = UiBuilder::Canvas("Preview Board", 0);
    UiBuilder::Backdrop(canvas->transform());
    RectTransform* area = UiBuilder::Object("Board", canvas->transform());
    area->Stretch();
    // Tiles repeat every 140 units, so five take 700 and the plate is 730 wide. It starts 30 above
    // the first row, at 600 below the top.
    const float side = 128, gap = 12, top = 630;
    Image* plate = UiBuilder::Panel(area, "Plate", {1, 1, 1, 0.35f}, 48);
    plate->raycastTarget = false;
    plate->rectTransform()->Place({0.5f, 1}, {5 * (side + gap) + 30, 5 * (side + gap) + 30},
                                  {0, -(top - 30)});
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            // Counting row by row, each third cell is filled: 0, 3, 6 and so on to 24, nine of the
            // 25. Cell 6 is row 1, column 1 and takes colour 2.
            const bool filled = (row * 5 + column) % 3 == 0;
            const Engine::Rgba empty{0.93f, 0.93f, 1.0f, 1};
            Tile(area, {(column - 2) * (side + gap), top + row * (side + gap)}, side,
                 filled ? BlockColours[(row + column) % 5] : empty);
        }
    // The stacks stand at x -300, 0 and 300. Each layer lies 28 units higher than the one before
    // and is drawn over it, so the lower ones show only as a strip.
    for (int slot = 0; slot < 3; ++slot)
        for (int layer = 0; layer < 3; ++layer)
            Tile(area, {(slot - 1) * 300.0f, 1420 - layer * 28.0f}, 120,
                 BlockColours[(slot * 2 + layer) % 5]);
}

}  // namespace

ScreensPreview::ScreensPreview() = default;
// Defined here, where the container and configurator types are complete, as the owning pointers
// need to delete them.
ScreensPreview::~ScreensPreview() = default;

void ScreensPreview::Awake() {
    const Engine::IconAtlas& atlas = Engine::IconAtlas::Current();
    Goals[0].Missing.SetValue(12);
    Goals[0].Picture = atlas.Get("box");
    Goals[1].Missing.SetValue(7);
    Goals[1].Picture = atlas.Get("star");
    // The samples differ on purpose to cover several looks: a goal with nothing missing, a booster
    // with its arrow on and a locked one.
    Goals[2].Missing.SetValue(0);
    Goals[2].Picture = atlas.Get("coin");
    Boosters[1].Price.SetValue(60);
    Boosters[1].UnlockLevel = 11;
    Boosters[1].ShowArrow.SetValue(1.0f);
    Boosters[2].Price.SetValue(200);
    Boosters[2].UnlockLevel = 18;
    Boosters[2].Locked.SetValue(true);

    configurator = std::make_unique<VornExtensions::AutoGUI::Settings::GUIAPIConfigurator>();
    // The templates are registered before the installer is given the configurator. The installer
    // gets a plain pointer, so the member has to keep the configurator alive.
    RegisterGameScreens(*configurator);
    container = std::make_unique<Engine::Container>();
    VornExtensions::AutoGUI::Installers::GUIInstaller installer(configurator.get());
    container->Install(installer);
    container->Initialize();
    // Resolved only after Initialize; Publish and Open use these pointers without a check.
    screenController = container->Resolve<VornExtensions::AutoGUI::ScreenController>();
    apiUI = container->Resolve<VornExtensions::AutoGUI::ApiUI>();
    Publish();
}

void ScreensPreview::OnDestroy() {
    // The screens go with the scene; the registry's bindings end before them.
    apiUI = nullptr;
    // Both pointers came from the container, so they are cleared before it is reset and none is
    // left dangling.
    screenController = nullptr;
    container.reset();
}

void ScreensPreview::Publish() {
    apiUI->Connect(ID::GameplayLevelNumber, Level).AddSelector<std::string>([](const int& level) {
        // Levels count from 0 but are shown from 1, as on the level map: 0 becomes "Level 1".
        return "Level " + std::to_string(level + 1);
    });
    apiUI->Connect(ID::GameplayCoinsCount, Coins).AddSelector<std::string>([](const int& c) {
        return std::to_string(c);
    });
    apiUI->Connect(ID::GameplayMoves, MovesLeft).AddSelector<std::string>([](const int& m) {
        return std::to_string(m);
    });
    const ID goalIds[] = {ID::Target1, ID::Target2, ID::Target3};
    // Each goal offers its count both as text and as a number, and its picture as the connection's
    // data.
    for (int i = 0; i < 3; ++i)
        apiUI->Connect(goalIds[i], Goals[i].Missing, Goals[i].Picture)
            .AddSelector<std::string>([](const int& missing) { return std::to_string(missing); })
            .AddSelector<int>([](const int& missing) { return missing; })
            .AddDataSelector<Engine::Sprite>([](const Engine::Sprite& picture) { return picture; });

    const ID boosterIds[] = {ID::Booster1, ID::Booster2, ID::Booster3};
    for (int i = 0; i < 3; ++i) {
        // The selectors below hand out addresses inside this member, so the booster must stay in
        // place while its connection lives.
        SampleBooster* booster = &Boosters[i];
        // The data selectors are told apart by their result type, so each holder has a value type
        // of its own; two holders of one type would be ambiguous.
        apiUI->Connect(boosterIds[i], booster->Price, booster)
            .AddAction([] {})
            .AddSelector<int>([](const int& price) { return price; })
            .AddDataSelector<int>([](SampleBooster* const& b) { return b->UnlockLevel; })
            .AddDataSelector<Holder<int>>([](SampleBooster* const& b) { return &b->OwnCount; })
            .AddDataSelector<Holder<bool>>([](SampleBooster* const& b) { return &b->Locked; })
            .AddDataSelector<Holder<std::uint32_t>>([](SampleBooster* const& b) { return &b->CurrentLevel; })
            .AddDataSelector<Holder<float>>([](SampleBooster* const& b) { return &b->ShowArrow; })
            .AddDataSelector<Holder<char16_t>>([](SampleBooster* const& b) { return &b->HelpPanelVisible; })
            .AddDataSelector<Holder<std::string>>([](SampleBooster* const& b) { return &b->Refusal; });
    }
    // The empty action is there for the binding itself: BindButton hides a button until its
    // connection binds, so these show up and a press does nothing.
    for (ID button :
         {ID::GameplaySettingsButton, ID::GameplayRetryButton, ID::BombCancelButton, ID::WinNextLevelButton,
          ID::FailRetryButton, ID::SettingsCloseButton, ID::WinHomeButton, ID::FailHomeButton,
          ID::HomePlayButton, ID::FailContinueButton, ID::CoinsNeededCloseButton, ID::HomeDailyButton})
        apiUI->Connect(button).AddAction([] {});
    using VornExtensions::AutoGUI::Modules::Helpers::StageAdditionalData;
    // The value is the number of stars reached, and the additional data carries the total of 3.
    apiUI->Connect(ID::GameplayStarsCount, Stars, StageAdditionalData(3))
        .AddSelector<int>([](const int& stars) { return stars; })
        .AddDataSelector<int>([](const StageAdditionalData& stages) { return stages.StagesCount; });
    // The pairs hold pointers, so the loop connects the preview's own members rather than copies
    // of them.
    for (auto [id, text] :
         {std::pair{ID::FailGoalsText, &GoalsProgress}, std::pair{ID::FailContinueLabel, &ContinueLabel},
          std::pair{ID::CoinsNeededText, &CoinsNeededMessage}, std::pair{ID::HomeStreakText, &DailyText}})
        apiUI->Connect(id, *text).AddSelector<std::string>([](const std::string& t) { return t; });
    apiUI->Connect(ID::CoinsNeededOnOff, CoinsNeeded).AddSelector<bool>([](const bool& on) { return on; });
    apiUI->Connect(ID::WinChestText, ChestText).AddSelector<std::string>([](const std::string& t) {
        return t;
    });
    apiUI->Connect(ID::HomeChestText, StarsText).AddSelector<std::string>([](const std::string& t) {
        return t;
    });
    // ConnectParams<int> gives the action a level, the argument LevelMapModule::Play sends; the
    // sample ignores it, so a tap starts nothing.
    apiUI->ConnectParams<int>(ID::HomeLevelMap, Map)
        .AddSelector<LevelMap>([](const LevelMap& map) { return map; })
        .AddAction([](const int&) {});
    apiUI->Connect(ID::WinCollectedText, Reward).AddSelector<int>([](const int& coins) { return coins; });
    // One flag feeds both ids with opposite answers, so exactly one of the two reasons for losing
    // is on at a time.
    apiUI->Connect(ID::FailOutOfMoves, BoardFull).AddSelector<bool>([](const bool& full) { return !full; });
    apiUI->Connect(ID::FailBoardFull, BoardFull).AddSelector<bool>([](const bool& full) { return full; });
    // The action writes the new state back to the flag that the selector reads, so a toggle really
    // switches in the preview. It captures a copy of the pointer, because the loop's own variable
    // ends with each step.
    for (auto [id, flag] :
         {std::pair{ID::SettingsMusicToggle, &MusicOn}, std::pair{ID::SettingsSoundToggle, &SoundOn},
          std::pair{ID::SettingsHapticsToggle, &HapticsOn},
          std::pair{ID::SettingsColorBlindToggle, &ColorBlindOn},
          std::pair{ID::SettingsReducedMotionToggle, &ReducedMotionOn},
          std::pair{ID::SettingsHintToggle, &HintsOn}})
        apiUI->ConnectParams<bool>(id, *flag)
            .AddSelector<bool>([](const bool& on) { return on; })
            .AddAction([toggle = flag](const bool& on) { toggle->SetValue(on); });
    apiUI->Connect(ID::SettingsVersionText, Version)
        .AddSelector<std::string>([](const std::string& text) { return text; })
        .AddAction([] {});

    // The frame's switch and its text are separate connections, so either can change alone.
    apiUI->Connect(ID::TutorialFrameOnOff, TutorialFrame).AddSelector<bool>([](const bool& on) {
        return on;
    });
    apiUI->Connect(ID::TutorialText, TutorialText).AddSelector<std::string>([](const std::string& text) {
        return text;
    });
}

void ScreensPreview::Open(GUIScreenType type) {
    // The controller exists only between Awake and OnDestroy, so Open must not be called outside
    // that time.
    screenController->GetGUIScreen(type, true, true);
}

ScreensPreview* BuildScreensPreview(GUIScreenType type) {
    UiBuilder::EnsureEventSystem();
    BuildStandInBoard();
    // Awake has to run within AddComponent, since Open uses the controller right after it.
    auto* preview =
        Engine::World::Current().CreateGameObject("Screens Preview")->AddComponent<ScreensPreview>();
    // These two are drawn over the HUD, so the gameplay screen is opened first to be seen beneath
    // them.
    if (type == GUIScreenType::Tutorial || type == GUIScreenType::Settings)
        preview->Open(GUIScreenType::Gameplay);
    preview->Open(type);
    return preview;
}

}  // namespace Stackfold
