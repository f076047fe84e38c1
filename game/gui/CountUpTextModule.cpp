// Count-up binding.
#include "game/gui/CountUpTextModule.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::CompositeDisposablePtr;
using VornExtensions::AutoGUI::Modules::IDataPack;
using VornExtensions::AutoGUI::Modules::PackValue;

CompositeDisposablePtr CountUpTextModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<int>();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<CountUpTextModule>(this), selector](const PackValue& x) {
            if (self) self->CountTo(selector(x));
        }));
    return composite;
}

// The count runs on while the module is hidden and shown again at binding; it only ever writes
// to a label that is still alive.
void CountUpTextModule::CountTo(int value) {
    if (counting.IsActive()) counting.Kill(false);
    if (!TMP) return;
    TMP->text = Prefix + "0";
    Engine::Ref<Engine::UI::Text> label = TMP;
    const std::string prefix = Prefix;
    counting = Engine::Tweens::Float(0.0f, static_cast<float>(value), Duration,
                                     [label, prefix](float shown) {
                                         if (label) label->text = prefix + std::to_string(std::lround(shown));
                                     })
                   .SetDelay(Delay)
                   .SetUpdate(true);
}

}  // namespace Stackfold
