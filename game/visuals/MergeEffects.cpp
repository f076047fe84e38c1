// Spawning the merge effect of a burst.
#include "game/visuals/MergeEffects.h"

#include "configuration/AssetsConfiguration.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/MergeVFX.h"

namespace Stackfold {

// Turns each StackBurst signal into one placed and tinted copy of the merge effect template. The
// three injected pointers must be set before Initialize, which subscribes through signalBus at
// once; the handler reads the other two at each burst.
void MergeEffects::DependencyInjection(AssetsConfiguration* assets, TemplateRegistry* templates,
                                       Engine::SignalBus* bus) {
    assetsConfiguration = assets;
    templateRegistry = templates;
    signalBus = bus;
}

void MergeEffects::Initialize() {
    bursts = signalBus->Subscribe<Signals::StackBurst>([this](const Signals::StackBurst& burst) {
        const std::string& effectName = assetsConfiguration->Merge_VFX_Prefab;
        if (!templateRegistry->Has(effectName)) return;
        // None is never looked up, and a colour missing from colorMap never reaches GetVFXColor;
        // both cases are tinted white.
        const bool hasLook = burst.Color != MatColor::None &&
                             assetsConfiguration->colorAssets.colorMap.ContainsKey(burst.Color);
        MergeVFX* effect = Engine::Instantiate(templateRegistry->Get<MergeVFX>(effectName), burst.Position);
        effect->Setup(hasLook ? assetsConfiguration->GetVFXColor(burst.Color) : Engine::Rgba(1.0f));
    });
}

}  // namespace Stackfold
