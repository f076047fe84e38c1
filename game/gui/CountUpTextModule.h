// A number that counts up: on each value of the connection (its int selector) the label runs from
// 0 to it, after Delay seconds, over Duration seconds of real time, as Prefix followed by the
// number. The win card counts its coins up this way.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace Stackfold {

class CountUpTextModule : public VornExtensions::AutoGUI::Modules::AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Text> TMP;
    std::string Prefix = "+";
    float Delay = 0;
    float Duration = 0.8f;

    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr Connect(
        const VornExtensions::AutoGUI::Modules::IDataPack& pack) override;

private:
    void CountTo(int value);

    Engine::Tween counting;
};

}  // namespace Stackfold
