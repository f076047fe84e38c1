// The game's console marks: which fields of the configuration assets the developer console edits and
// which developer actions it offers as buttons. The game hands them to the console with its assets.
#pragma once

#include <filesystem>

namespace VornExtensions::ConfigGUI {
class GUISerializableRegistry;
struct GUIConfigSetup;
}  // namespace VornExtensions::ConfigGUI

namespace Stackfold {

struct ConfigurationMarks {
    static void Register(VornExtensions::ConfigGUI::GUISerializableRegistry& registry);
    // The marks above, built once.
    static const VornExtensions::ConfigGUI::GUISerializableRegistry& Registry();
    // What the console scene works on in the game: the shipped console settings, the game's shared
    // configuration assets and these marks.
    static VornExtensions::ConfigGUI::GUIConfigSetup ConsoleSetup();

    // The developer reset behind the "Clear All Game Files" button: the progress file, the
    // console's value and flag files, and the preference store. The captured log is kept.
    static void ClearAllGameFiles(const std::filesystem::path& dataFolder);
};

}  // namespace Stackfold
