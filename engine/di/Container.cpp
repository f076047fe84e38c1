// Binding bookkeeping, creation of singles, Initialize and teardown of the Container.
#include "engine/di/Container.h"

#include <algorithm>

namespace Engine {

Container::Container() {
    BindInstance<Container>(this);
}

Container::~Container() {
    // Owned singles: Dispose() the disposables, then destroy, both newest first.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if ((*it)->owned && (*it)->dispose) (*it)->dispose((*it)->object);
    for (auto it = created.rbegin(); it != created.rend(); ++it) (*it)->owned.reset();
}

void Container::AddKey(std::type_index type, const std::string& name, detail::BindingKey key) {
    if (keys.contains(type)) throw std::logic_error("Container: " + name + " is already bound");
    keys.emplace(type, std::move(key));
}

const std::string& Container::CurrentConsumer() const {
    static const std::string direct = "a direct Resolve call";
    return consumers.empty() ? direct : *consumers.back();
}

void* Container::ResolveKey(std::type_index type, const std::string& name, const std::string& consumer) {
    auto it = keys.find(type);
    if (it == keys.end())
        throw std::logic_error("Container: no binding for " + name + " (needed by " + consumer + ")");
    detail::BindingKey key = it->second;  // a copy: creating may add bindings
    if (!key.binding->object) Create(*key.binding);
    return key.convert(key.binding->object);
}

void Container::Create(detail::Binding& binding) {
    if (binding.creating)
        throw std::logic_error("Container: circular dependency while creating " + binding.typeName);
    // While it is created and injected, the single is the consumer named in resolution errors.
    struct ConsumerScope {
        std::vector<const std::string*>& consumers;
        ~ConsumerScope() { consumers.pop_back(); }
    };
    consumers.push_back(&binding.typeName);
    ConsumerScope scope{consumers};

    binding.creating = true;
    try {
        binding.object = binding.create(*this, binding);
    } catch (...) {
        binding.creating = false;
        throw;
    }
    binding.creating = false;
    created.push_back(&binding);
    // Stored before injection, so that two singles may receive each other. If injection throws, the
    // object stays: others may already hold it.
    if (binding.inject) binding.inject(*this, binding.object);
}

void Container::Initialize() {
    while (!queuedInjections.empty()) {
        auto queued = std::exchange(queuedInjections, {});
        for (auto& inject : queued) inject();
    }
    // Index loops: creating a single may run installers' code that binds more.
    for (size_t i = 0; i < bindings.size(); ++i) {
        auto binding = bindings[i];
        if (binding->eager && binding->create && !binding->object) Create(*binding);
    }
    for (size_t i = 0; i < bindings.size(); ++i) {
        auto binding = bindings[i];
        if (!binding->create || !binding->initialize || binding->initialized) continue;
        if (!binding->object) Create(*binding);
        binding->initialized = true;
        binding->initialize(binding->object);
    }
}

}  // namespace Engine
