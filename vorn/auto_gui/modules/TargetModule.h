// A goal widget: the goal's picture (the extra data's sprite selector), and a counter from the
// string selector while the int selector says something is still missing; at 0 or below the
// counter hides and the completed icon shows.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class TargetModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Text> countTMP;
    Engine::Ref<Engine::UI::Image> image;
    Engine::Ref<Engine::GameObject> completedIcon;

    CompositeDisposablePtr Connect(const IDataPack& pack) override;

private:
    void Show(int missing, const std::string& text);
};

}  // namespace VornExtensions::AutoGUI::Modules
