// Opening, reusing and closing screens.
#include "vorn/auto_gui/screens/ScreenController.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/signals/SignalBus.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

namespace VornExtensions::AutoGUI {

// Keeps the open screens in one list of weak references; lookups and removals first drop the
// entries whose screen is gone, so the code after that can dereference the rest. A request reuses
// a listed screen or creates, lists, sets up and opens a new one, and announces either with
// ScreenOpened. Without a configurator or a factory no new screen can be made, while a missing
// signal bus only leaves the announcement out.
void ScreenController::DependencyInjection(GUIScreen::Factory* screenFactory,
                                           Settings::GUIAPIConfigurator* configurator,
                                           Engine::SignalBus* bus) {
    GUIScreenFactory = screenFactory;
    guiAPIConfigurator = configurator;
    signalBus = bus;
}

GUIScreen* ScreenController::GetGUIScreen(GUIScreenType guiScreenType, bool autoSetup, bool autoOpen) {
    DropDestroyedScreens();
    // A reused screen is neither set up nor opened again: autoSetup and autoOpen matter only for a
    // new one.
    for (const auto& screen : allOpenedUIScreens) {
        if (screen->GUIScreenType != guiScreenType) continue;
        if (signalBus) signalBus->Fire(GUISignals::ScreenOpened{screen});
        return screen.Get();
    }

    const Engine::Template<GUIScreen>* templ =
        guiAPIConfigurator ? guiAPIConfigurator->GetGUIScreen(guiScreenType) : nullptr;
    if (!templ || !*templ) {
        Engine::Debug::LogError("No GUIScreen prefab with _panelType: " + ToString(guiScreenType));
        return nullptr;
    }
    if (!GUIScreenFactory) {
        Engine::Debug::LogError("ScreenController has no GUIScreen factory: install the UI library first");
        return nullptr;
    }

    GUIScreen* screen = GUIScreenFactory->Create(*templ);
    if (!screen) return nullptr;
    // The kind comes from the list entry, so a template shared by two kinds is found as either.
    screen->GUIScreenType = guiScreenType;
    // Listed before setup and opening, so a request for the same kind made during either finds
    // this screen instead of creating a second one.
    allOpenedUIScreens.emplace_back(screen);
    if (autoSetup) screen->SetupPopup();
    if (autoOpen) screen->OpenPopup();
    if (signalBus) signalBus->Fire(GUISignals::ScreenOpened{screen});
    return screen;
}

void ScreenController::RemoveGUIScreen(GUIScreenType guiScreenType) {
    DropDestroyedScreens();
    auto found = std::find_if(allOpenedUIScreens.begin(), allOpenedUIScreens.end(),
                              [&](const auto& screen) { return screen->GUIScreenType == guiScreenType; });
    if (found == allOpenedUIScreens.end()) return;
    // The close callbacks may open or close screens, so the screen is forgotten by identity.
    Engine::Ref<GUIScreen> screen = *found;
    // If a callback changes the list during this call, the iterator found may no longer be valid;
    // the copied reference is what gets erased afterwards.
    screen->ClosePopup();
    std::erase(allOpenedUIScreens, screen);
}

void ScreenController::RemoveAllGUIScreens(const std::vector<GUIScreenType>& excluding) {
    DropDestroyedScreens();
    // The screens to close are collected first, because a close callback that changes
    // allOpenedUIScreens would break a loop running over it.
    std::vector<Engine::Ref<GUIScreen>> closing;
    for (const auto& screen : allOpenedUIScreens)
        if (std::find(excluding.begin(), excluding.end(), screen->GUIScreenType) == excluding.end())
            closing.push_back(screen);
    for (const auto& screen : closing)
        if (screen) screen->ClosePopup();
    // With Gameplay, Settings and Tutorial open and Gameplay excluded, the last two are erased. A
    // screen that a callback opened meanwhile is not in closing and stays listed.
    std::erase_if(allOpenedUIScreens, [&](const Engine::Ref<GUIScreen>& screen) {
        return std::find(closing.begin(), closing.end(), screen) != closing.end();
    });
}

// The result is the live list, not a copy, so a caller that opens or removes screens while looping
// must copy it first.
const std::vector<Engine::Ref<GUIScreen>>& ScreenController::OpenedScreens() {
    DropDestroyedScreens();
    return allOpenedUIScreens;
}

void ScreenController::DropDestroyedScreens() {
    std::erase_if(allOpenedUIScreens, [](const Engine::Ref<GUIScreen>& screen) { return !screen; });
}

}  // namespace VornExtensions::AutoGUI
