// The marked variables and commands of the game's configuration assets.
#include "vorn/config_gui/ConfigurationMarks.h"

#include "configuration/GameplayConfiguration.h"
#include "engine/core/Application.h"
#include "vorn/config_gui/ConsoleFiles.h"
#include "vorn/config_gui/GUISerializableRegistry.h"

namespace VornExtensions::ConfigGUI {

using Stackfold::GameplayConfiguration;

// Tells the registry which GameplayConfiguration members the console edits, each as a name with a
// member pointer, and adds one operation. That operation ignores the asset it is given and works
// on the files in the persistent data folder.
void ConfigurationMarks::Register(GUISerializableRegistry& registry) {
    registry.Mark<GameplayConfiguration>()
        .Field("SkipColorsThatAreNotOnBoard", &GameplayConfiguration::SkipColorsThatAreNotOnBoard)
        .Field("FlipAnimation", &GameplayConfiguration::FlipAnimation)
        .Field("FlipDuration", &GameplayConfiguration::FlipDuration)
        .Field("MergeCount", &GameplayConfiguration::MergeCount)
        .Field("MergeAllInStack", &GameplayConfiguration::MergeAllInStack)
        .Operation("ClearAllGameFiles", [](GameplayConfiguration&) {
            ClearAllGameFiles(Engine::Application::PersistentDataPath());
        });
}

void ConfigurationMarks::ClearAllGameFiles(const std::filesystem::path& dataFolder) {
    ConsoleFiles::DeleteAll(dataFolder);
    // The class name is needed here: an unqualified call would find this same function and recurse
    // without end. DeleteAll ignores file errors, so a console file that cannot be removed does
    // not prevent this step.
    GameplayConfiguration::ClearAllGameFiles(dataFolder);
}

}  // namespace VornExtensions::ConfigGUI
