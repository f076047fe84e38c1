// A slider that glides to the value of the connection's float selector over 0.2 seconds; a new
// value stops the glide under way and starts from where the slider is.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class ProgressbarModule : public AutoAwakeModule {
public:
    static constexpr float GlideSeconds = 0.2f;

    Engine::Ref<Engine::UI::Slider> slider;
    Engine::Tween tween;

    CompositeDisposablePtr Connect(const IDataPack& pack) override;
    void OnDisconnected() override;

private:
    void GlideTo(float value);
};

}  // namespace VornExtensions::AutoGUI::Modules
