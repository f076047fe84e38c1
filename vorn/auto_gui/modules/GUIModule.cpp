// The base module: binds nothing, and the command conversion failure.
#include "vorn/auto_gui/modules/GUIModule.h"

#include "engine/core/Transform.h"
#include "collections/ArgumentExceptions.h"

namespace VornExtensions::AutoGUI::Modules {

// Holds the fallbacks for modules that override nothing: the position comes from the transform,
// and each connect operation returns a new, empty composite, so the caller gets an object to
// dispose instead of null.
glm::vec3 GUIModule::Position() const {
    return transform()->position();
}

CompositeDisposablePtr GUIModule::ActionConnect(Engine::ReactiveCommand<>&) {
    return NewComposite();
}

CompositeDisposablePtr GUIModule::ActionConnectParameter(Engine::ReactiveCommandBase&) {
    return NewComposite();
}

CompositeDisposablePtr GUIModule::Connect(const IDataPack&) {
    return NewComposite();
}

// GetCommand has no return after calling this, so it must throw on every path.
void GUIModule::ThrowCannotConvert(const Engine::ReactiveCommandBase& command, const std::string& wanted) {
    throw ArgumentException("Cannot convert " + ShortTypeName(ReadableTypeNameOf(command)) + " to " +
                            ShortTypeName(wanted));
}

}  // namespace VornExtensions::AutoGUI::Modules
