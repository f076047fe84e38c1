// Progress bar module binding.
#include "vorn/auto_gui/modules/ProgressbarModule.h"

#include "engine/tween/Tweens.h"

namespace VornExtensions::AutoGUI::Modules {

// Each value from the pack passes through the float selector and starts a glide, and the one tween
// field is shared, so a new value or an unbinding stops the glide under way.
CompositeDisposablePtr ProgressbarModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<float>();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<ProgressbarModule>(this), selector](const PackValue& x) {
            // The callback holds a Ref and tests it, so a value arriving after the module is
            // destroyed is ignored.
            if (self) self->GlideTo(selector(x));
        }));
    return composite;
}

void ProgressbarModule::GlideTo(float value) {
    if (tween.IsActive()) tween.Kill(false);
    if (!slider) return;
    Engine::UI::Slider* target = slider.Get();
    tween = Engine::Tweens::To<float>(
        Engine::Ref<Engine::Object>(target), [target] { return target->value(); },
        [target](float v) { target->SetValue(v); }, value, GlideSeconds);
}

void ProgressbarModule::OnDisconnected() {
    // Stopped before the base class reacts, so no glide keeps moving the slider after unbinding.
    if (tween.IsActive()) tween.Kill(false);
    AutoAwakeModule::OnDisconnected();
}

}  // namespace VornExtensions::AutoGUI::Modules
