// The UI library's settings asset: above all which screen template serves which screen kind. The
// game fills AllGUIScreens with its templates before the first screen opens:
//   configurator.AddGUIScreen(GUIScreenType::Gameplay, GameplayScreenPrb());
#pragma once

#include <string>
#include <vector>

#include "engine/core/ValueTypes.h"
#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreenType.h"

class GUIScreen;

namespace VornExtensions::AutoGUI::Settings {

using RectOffset = Engine::RectOffset;

class GUIAPIConfigurator {
public:
    // One screen template and the kind it provides.
    struct ScreenTemplate {
        ::GUIScreenType GUIScreenType;
        Engine::Template<GUIScreen> Template;
    };

    std::vector<ScreenTemplate> AllGUIScreens;
    // Kept for scenes and tools that set them; the library reads none of these.
    bool ForceSafeAreaForIphone = false;
    RectOffset SafeAreaPadding;
    bool AdsEnabled = false;
    float winPanelDelay = 1.5f;
    float winPanelWithExplosivesDelay = 1.5f;
    std::string privacyPolicyURL = "https://stackfold.app/privacy";
    float showScreenTime = 0.7f;
    float hideScreenTime = 0.7f;
    float showPopupTime = 0.7f;
    float hidePopusTime = 0.7f;

    void AddGUIScreen(::GUIScreenType type, Engine::Template<GUIScreen> templ);
    // The first template listed for the kind, or nullptr.
    const Engine::Template<GUIScreen>* GetGUIScreen(::GUIScreenType guiScreenType) const;
};

}  // namespace VornExtensions::AutoGUI::Settings
