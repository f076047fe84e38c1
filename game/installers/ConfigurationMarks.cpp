// The marked variables and commands of the game's configuration assets.
#include "game/installers/ConfigurationMarks.h"

#include "configuration/GameplayConfiguration.h"
#include "engine/core/Application.h"
#include "game/installers/ConfigurationAssets.h"
#include "vorn/config_gui/ConsoleFiles.h"
#include "vorn/config_gui/GUIConfigSetup.h"
#include "vorn/config_gui/GUISerializableRegistry.h"

namespace Stackfold {

using VornExtensions::ConfigGUI::ConsoleFiles;
using VornExtensions::ConfigGUI::GUIConfigSetup;
using VornExtensions::ConfigGUI::GUISerializableRegistry;

// Lists which members of the gameplay configuration the console may edit and adds one button that
// wipes files, then packs the list for the console. Registry fills a single registry through
// Register on first use, and ConsoleSetup passes on its address together with a loader callback.
// The member pointers make a renamed field a compile error here, while the quoted names are plain
// text that has to be changed by hand.
void ConfigurationMarks::Register(GUISerializableRegistry& registry) {
    registry.Mark<GameplayConfiguration>()
        .Field("SkipColorsThatAreNotOnBoard", &GameplayConfiguration::SkipColorsThatAreNotOnBoard)
        .Field("FlipAnimation", &GameplayConfiguration::FlipAnimation)
        .Field("FlipDuration", &GameplayConfiguration::FlipDuration)
        .Field("MergeCount", &GameplayConfiguration::MergeCount)
        .Field("MergeAllInStack", &GameplayConfiguration::MergeAllInStack)
        .Operation(
            "ClearAllGameFiles",
            [](GameplayConfiguration&) { ClearAllGameFiles(Engine::Application::PersistentDataPath()); },
            {.Confirmation = "Delete all game files: the player's progress, the console's saved values "
                             "and the preferences? They cannot be brought back.",
             .Done = "All game files were deleted: the player's progress, the console's saved values and "
                     "the preferences. The captured log is kept."});
}

// Works on the folder it is handed; the button passes the persistent data path, while another
// caller can aim it elsewhere.
void ConfigurationMarks::ClearAllGameFiles(const std::filesystem::path& dataFolder) {
    ConsoleFiles::DeleteAll(dataFolder);
    GameplayConfiguration::ClearAllGameFiles(dataFolder);
}

const GUISerializableRegistry& ConfigurationMarks::Registry() {
    // The lambda runs on the first call only, and the const result rules out adding marks
    // afterwards.
    static const GUISerializableRegistry registry = [] {
        GUISerializableRegistry built;
        Register(built);
        return built;
    }();
    return registry;
}

GUIConfigSetup ConfigurationMarks::ConsoleSetup() {
    GUIConfigSetup setup;
    // Loading waits until this callback is invoked; building the setup loads no assets.
    setup.configurations = [] { return ConfigurationAssets::LoadAll(); };
    // The pointer does not dangle, because the registry is a function-local static.
    setup.marks = &Registry();
    return setup;
}

}  // namespace Stackfold
