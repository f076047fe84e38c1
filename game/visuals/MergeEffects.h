// The burst effect of a stack emptied by a merge: on every StackBurst, the merge effect template
// plays where the stack stood, tinted with the colour it gave up (white for a colour without a
// look). One plain instance, created by the service installer; the container initialises it
// (subscribes) and disposes of it (unsubscribes).
#pragma once

#include "engine/di/IInitializable.h"
#include "engine/reactive/IDisposable.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/Subscription.h"

namespace Stackfold {

class AssetsConfiguration;
class TemplateRegistry;

class MergeEffects final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void DependencyInjection(AssetsConfiguration* assetsConfiguration, TemplateRegistry* templateRegistry,
                             Engine::SignalBus* signalBus);
    void Initialize() override;
    void Dispose() override { bursts.Unsubscribe(); }

private:
    AssetsConfiguration* assetsConfiguration = nullptr;
    TemplateRegistry* templateRegistry = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Subscription bursts;
};

}  // namespace Stackfold
