// The base of every UI module: a component with a UI identifier that the registry binds to the
// connection published under that identifier. A module overrides the operations it supports and
// returns every subscription it makes in one composite, which the registry disposes at unbinding.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveCommand.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/modules/DataPack.h"
#include "vorn/auto_gui/modules/GUIModuleConnectionProperty.h"

namespace VornExtensions::AutoGUI::Modules {

using CompositeDisposablePtr = std::shared_ptr<Engine::CompositeDisposable>;

class GUIModule : public Engine::Component {
public:
    // Set in the screen template.
    GUIModuleConnectionProperty connection;
    Identity::ID id = Identity::ID::NotSet;

    Identity::ID ID() const { return id; }
    const GUIModuleConnectionProperty& Connection() const { return connection; }

    // Where effects fly to: the world position of the module (screen pixels under an overlay canvas).
    virtual glm::vec3 Position() const;

    // Called with the command of an action without a parameter.
    virtual CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<>& command);
    // Called with the command of an action with a parameter of type T.
    template <class T>
    CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<T>& command) {
        return ActionConnectParameter(command);
    }
    // The parametrised form behind ActionConnect<T>: modules convert the command with GetCommand<K>.
    virtual CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase& command);

    // Called with the pack of a value connection.
    virtual CompositeDisposablePtr Connect(const IDataPack& pack);

protected:
    // The command as one with a parameter of type K; throws an argument failure
    // "Cannot convert <its type> to ReactiveCommand<K>" when it is of another type.
    template <class K>
    static Engine::ReactiveCommand<K>& GetCommand(Engine::ReactiveCommandBase& command);

    static CompositeDisposablePtr NewComposite() { return std::make_shared<Engine::CompositeDisposable>(); }

private:
    [[noreturn]] static void ThrowCannotConvert(const Engine::ReactiveCommandBase& command,
                                                const std::string& wanted);
};

template <class K>
Engine::ReactiveCommand<K>& GUIModule::GetCommand(Engine::ReactiveCommandBase& command) {
    if (auto* typed = dynamic_cast<Engine::ReactiveCommand<K>*>(&command)) return *typed;
    ThrowCannotConvert(command, ReadableTypeName<Engine::ReactiveCommand<K>>());
}

}  // namespace VornExtensions::AutoGUI::Modules
