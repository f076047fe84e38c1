// The game's console marks: which fields of the configuration assets the console edits and which
// developer actions it offers as buttons. GUISerializableRegistry::Default() is built from it.
#pragma once

#include <filesystem>

namespace VornExtensions::ConfigGUI {

class GUISerializableRegistry;

struct ConfigurationMarks {
    static void Register(GUISerializableRegistry& registry);

    // The developer reset behind the "Clear All Game Files" button: the progress file, the
    // console's value and flag files, and the preference store. The captured log is kept.
    static void ClearAllGameFiles(const std::filesystem::path& dataFolder);
};

}  // namespace VornExtensions::ConfigGUI
