// Named constants of the project's layers, scenes, sorting layers and tags, so code never spells
// these texts and numbers by hand.
#pragma once

namespace Utility {

// Compile-time names and numbers grouped by kind, each struct serving only as a scope, so DEFAULT
// can exist in both Layers and SortingLayers. A layer has a text and an _INT number that are
// separate constants; nothing ties them together, so a change to one must be carried over to the
// other. The texts are plain char pointers: compare their contents, for instance through
// std::string, because == between two pointers compares addresses.
struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr int DEFAULT_INT = 0;
    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr int TRANSPARENT_FX_INT = 1;
    // This text contains a space, unlike the other layer names.
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr int IGNORE_RAYCAST_INT = 2;
    static constexpr const char* INPUT = "Input";
    static constexpr int INPUT_INT = 3;
    static constexpr const char* WATER = "Water";
    static constexpr int WATER_INT = 4;
    static constexpr const char* UI = "UI";
    static constexpr int UI_INT = 5;
    static constexpr const char* NODE_VISUAL = "NodeVisual";
    static constexpr int NODE_VISUAL_INT = 6;
};

struct Scenes {
    static constexpr const char* GUICONFIGURATOR_SETTINGS_SCENE = "GUIConfiguratorSettingsScene";
    static constexpr const char* MAIN = "Main";
};

struct SortingLayers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr int DEFAULT_ID = 0;
};

// Tags are given by text alone, with no number beside them.
struct Tags {
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* MISSILE = "Missile";
    static constexpr const char* BACKGROUND = "Background";
};

}  // namespace Utility
