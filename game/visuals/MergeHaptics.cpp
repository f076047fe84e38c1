// Merge pulses by size.
#include "game/visuals/MergeHaptics.h"

#include "game/signals/Signals.h"

namespace Stackfold {

// Maps each MergeStart to one pulse; signalBus must be set before this runs.
void MergeHaptics::Initialize() {
    merges = signalBus->Subscribe<Signals::MergeStart>(
        [](const Signals::MergeStart& merge) { Engine::Haptics::Play(PulseFor(merge.NodeCount)); });
}

// Tests the higher threshold first: 10 gives Heavy, 9 Medium, 6 Light.
Engine::HapticPulse MergeHaptics::PulseFor(int nodeCount) {
    if (nodeCount >= HeavyFrom) return Engine::HapticPulse::Heavy;
    if (nodeCount >= MediumFrom) return Engine::HapticPulse::Medium;
    return Engine::HapticPulse::Light;
}

}  // namespace Stackfold
