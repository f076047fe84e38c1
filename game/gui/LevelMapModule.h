// The home screen's level map: a path of level buttons that scrolls upwards from the tutorial, the
// current level big and bright, won levels with their stars, locked ones greyed, hard and wall
// levels tagged. It draws the LevelMap of its connection and executes the connection's action
// with the level a player taps (won levels are played again for more stars).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/reactive/ReactiveCommand.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/gui/LevelMap.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace Stackfold {

class LevelMapModule : public VornExtensions::AutoGUI::Modules::GUIModule {
public:
    Engine::Ref<Engine::UI::ScrollRect> scroll;

    // UI units between two levels along the path, and the path's sway to each side.
    static constexpr float Step = 230;
    static constexpr float Sway = 250;

    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr Connect(
        const VornExtensions::AutoGUI::Modules::IDataPack& pack) override;
    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr ActionConnectParameter(
        Engine::ReactiveCommandBase& command) override;

    // Where a level's button sits in the content (x from the centre, y down from the top).
    static glm::vec2 NodePosition(int index, int count);
    const LevelMap& Shown() const { return shown; }
    // The button of a level, or null when the map does not show it.
    Engine::UI::RectTransform* NodeOf(int level) const;

private:
    void Show(const LevelMap& map);
    void Play(int level);

    LevelMap shown;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> nodes;
    Engine::ReactiveCommand<int>* command = nullptr;
};

}  // namespace Stackfold
