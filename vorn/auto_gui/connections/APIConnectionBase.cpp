// The connection life cycle shared by every connection kind: the one-frame connect wait, the bind
// step and the disposal of a binding.
#include "vorn/auto_gui/connections/APIConnectionBase.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reactive/Observable.h"
#include "vorn/auto_gui/GUITypeName.h"
#include "vorn/auto_gui/modules/IAutoAwake.h"

namespace VornExtensions::AutoGUI::Internal::Connections {

namespace {

Modules::IAutoAwake* AutoAwakeOf(const Engine::Ref<GUIModule>& module) {
    if (!module || !module->Connection().AutoAwake) return nullptr;
    return dynamic_cast<Modules::IAutoAwake*>(module.Get());
}

}  // namespace

APIConnectionBase::APIConnectionBase(ModuleID id) : id(id) {}

APIConnectionBase::~APIConnectionBase() {
    // A connection that is gone must not bind one frame later.
    if (connectTask) connectTask->Dispose();
}

void APIConnectionBase::Connect(GUIModule* module) {
    if (connectTask) connectTask->Dispose();
    Engine::Ref<GUIModule> target(module);
    connectTask = Engine::Observable::NextFrame().Subscribe([this, target] { RunBindStep(target); });
}

void APIConnectionBase::RunBindStep(const Engine::Ref<GUIModule>& module) {
    connectTask.reset();
    if (!connection) return;
    // The module's screen may have been destroyed during the wait.
    if (!module) return;
    try {
        connection(module.Get());
        if (auto* autoAwake = AutoAwakeOf(module)) autoAwake->OnConnected();
    } catch (const std::exception& failure) {
        // A failed binding (a missing selector, a wrong command type) ends here and is reported like
        // any failure of a frame callback; the registry and the other bindings go on.
        Engine::Debug::LogException(failure);
    }
}

void APIConnectionBase::CreateConnection() {
    connection = [this](GUIModule* module) { BeginBinding(module); };
}

void APIConnectionBase::BeginBinding(GUIModule* module) {
    guiModule = module;
    Dispose();
}

void APIConnectionBase::Dispose() {
    if (auto* autoAwake = AutoAwakeOf(guiModule)) autoAwake->OnDisconnected();
    auto ended = std::exchange(disposables, std::make_shared<Engine::CompositeDisposable>());
    ended->Dispose();
}

void APIConnectionBase::ReleaseSubscriptions() {
    auto ended = std::exchange(disposables, std::make_shared<Engine::CompositeDisposable>());
    ended->Dispose();
}

std::string APIConnectionBase::ToString() const {
    return ReadableTypeNameOf(*this) + " " + Modules::Identity::ToString(id);
}

}  // namespace VornExtensions::AutoGUI::Internal::Connections
