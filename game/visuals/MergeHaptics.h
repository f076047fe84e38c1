// A haptic pulse on every merge, stronger for bigger merges: a light tap for the smallest group,
// a medium one from MediumFrom blocks, a heavy one from HeavyFrom. Pulses follow the player's
// haptics setting (Engine::Haptics). One plain instance, created by the service installer; the
// container initialises it (subscribes to MergeStart) and disposes of it (unsubscribes).
#pragma once

#include "engine/di/IInitializable.h"
#include "engine/platform/Haptics.h"
#include "engine/reactive/IDisposable.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/Subscription.h"

namespace Stackfold {

class MergeHaptics final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr int MediumFrom = 7;
    static constexpr int HeavyFrom = 10;

    void DependencyInjection(Engine::SignalBus* signalBus) { this->signalBus = signalBus; }
    void Initialize() override;
    void Dispose() override { merges.Unsubscribe(); }

    static Engine::HapticPulse PulseFor(int nodeCount);

private:
    Engine::SignalBus* signalBus = nullptr;
    Engine::Subscription merges;
};

}  // namespace Stackfold
