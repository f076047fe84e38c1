// A connection: what the game publishes under one UI identifier, and its binding to at most one
// module at a time. Connect(module) binds one frame later, so the game can finish chaining its
// AddAction / AddSelector calls first; Dispose ends the current binding and hides the module.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/IDisposable.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Internal::Connections {

using Modules::GUIModule;
using ModuleID = Modules::Identity::ID;

// An Object, so game code that keeps a connection can hold an Engine::Ref to it: the registry
// destroys a connection when it is disconnected.
class APIConnectionBase : public Engine::Object {
public:
    ~APIConnectionBase() override;

    ModuleID ID() const { return id; }

    // Binds to `module` at the next frame, dropping any module asked for earlier in this frame.
    // Nothing binds while no action or selector was added.
    void Connect(GUIModule* module);
    // Ends the current binding: hides the module (IAutoAwake with AutoAwake on) and ends every
    // subscription the binding made. Leaves a pending Connect, the actions and the selectors alone.
    void Dispose();

    // The module of the current or most recent binding; nullptr when none or destroyed.
    GUIModule* BoundModule() const { return guiModule.Get(); }
    bool IsConnectPending() const { return connectTask != nullptr; }
    bool HasBindStep() const { return static_cast<bool>(connection); }

    std::string ToString() const override;

protected:
    explicit APIConnectionBase(ModuleID id);

    // Installs the bind step into `connection`. The base one only remembers the module and disposes.
    virtual void CreateConnection();

    // The opening of every bind step: remember the module, then end the previous binding (so an
    // IAutoAwake module is told OnDisconnected just before it is bound).
    void BeginBinding(GUIModule* module);
    // Ends the subscriptions without telling the module (for destruction).
    void ReleaseSubscriptions();

    void SetID(ModuleID value) { id = value; }

    std::function<void(GUIModule*)> connection;
    std::shared_ptr<Engine::CompositeDisposable> disposables =
        std::make_shared<Engine::CompositeDisposable>();
    Engine::Ref<GUIModule> guiModule;
    Engine::DisposablePtr connectTask;

private:
    void RunBindStep(const Engine::Ref<GUIModule>& module);

    ModuleID id;
};

}  // namespace VornExtensions::AutoGUI::Internal::Connections
