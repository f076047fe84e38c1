// The dependency-injection container of a scene: installers bind instances, singles and factories;
// Inject(obj) calls obj.DependencyInjection(A*, B*, ...) with each parameter resolved from the bindings.
// Main thread only. The container binds itself, so Container* can be injected too.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Factory.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Installer.h"
#include "engine/reactive/IDisposable.h"

namespace Engine {

class Container;

namespace detail {

struct Binding {
    std::string typeName;
    void* object = nullptr;  // as the bound type's pointer
    std::unique_ptr<void, void (*)(void*)> owned{nullptr, nullptr};
    std::function<void*(Container&, Binding&)> create;  // empty for instance bindings
    std::function<void(Container&, void*)> inject;
    void (*initialize)(void*) = nullptr;  // set when the type is IInitializable
    void (*dispose)(void*) = nullptr;     // set when the type is IDisposable
    bool eager = false;
    bool creating = false;
    bool initialized = false;
};

struct BindingKey {
    std::shared_ptr<Binding> binding;
    void* (*convert)(void*);  // from the bound type's pointer to the key type's pointer
};

template <class From, class To>
void* ConvertPointer(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

template <class T>
void DeleteAs(void* p) {
    delete static_cast<T*>(p);
}

}  // namespace detail

// DependencyInjection must be public (or the container a friend) and not overloaded to be found.
template <class T>
concept HasDependencyInjection = requires {
    &T::DependencyInjection;
};

class Container {
public:
    // Chained after a Bind call; `As<I>()` makes the same object resolvable as its base I.
    template <class T>
    class Binder {
    public:
        template <class I>
        Binder& As() {
            static_assert(std::is_base_of_v<I, T>, "As<I>(): the bound type must derive from I");
            container.AddKey(typeid(I), TypeName<I>(), {binding, &detail::ConvertPointer<T, I>});
            return *this;
        }

    protected:
        friend class Container;
        Binder(Container& container, std::shared_ptr<detail::Binding> binding)
            : container(container), binding(std::move(binding)) {}
        Container& container;
        std::shared_ptr<detail::Binding> binding;
    };

    // A single instance that the container creates: lazily at the first Resolve (the default), or
    // eagerly at Initialize() with NonLazy(). Created objects are injected before first use.
    template <class T>
    class SingleBinder : public Binder<T> {
    public:
        SingleBinder& NonLazy() {
            this->binding->eager = true;
            return *this;
        }
        SingleBinder& Lazy() {
            this->binding->eager = false;
            return *this;
        }
        // Created by factory and owned (destroyed with the container).
        SingleBinder& FromFactory(std::function<std::unique_ptr<T>(Container&)> factory) {
            RequireNotCreated();
            this->binding->create = [factory = std::move(factory)](Container& c,
                                                                   detail::Binding& b) -> void* {
                std::unique_ptr<T> made = factory(c);
                if (!made)
                    throw std::logic_error("Container: the factory of " + b.typeName + " returned nothing");
                T* raw = made.release();
                b.owned = {raw, &detail::DeleteAs<T>};
                return raw;
            };
            return *this;
        }
        // Created by method and owned elsewhere (for example a component on a new scene object).
        SingleBinder& FromMethod(std::function<T*(Container&)> method) {
            RequireNotCreated();
            this->binding->create = [method = std::move(method)](Container& c, detail::Binding& b) -> void* {
                T* made = method(c);
                if (!made)
                    throw std::logic_error("Container: the method of " + b.typeName + " returned nothing");
                return made;
            };
            return *this;
        }
        template <class I>
        SingleBinder& As() {
            Binder<T>::template As<I>();
            return *this;
        }

    private:
        friend class Container;
        using Binder<T>::Binder;
        void RequireNotCreated() {
            if (this->binding->object)
                throw std::logic_error("Container: " + this->binding->typeName + " is already created");
        }
    };

    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // An existing object, not owned and not injected by the container.
    template <class T>
    Binder<T> BindInstance(T* instance) {
        if (!instance)
            throw std::logic_error("Container: BindInstance<" + TypeName<T>() + "> with no instance");
        auto binding = NewBinding<T>();
        binding->object = instance;
        return Binder<T>(*this, std::move(binding));
    }

    // One instance, default-constructed and owned unless FromFactory / FromMethod says otherwise.
    template <class T>
    SingleBinder<T> BindSingle() {
        auto binding = NewBinding<T>();
        if constexpr (std::is_default_constructible_v<T>) {
            binding->create = [](Container&, detail::Binding& b) -> void* {
                T* made = new T();
                b.owned = {made, &detail::DeleteAs<T>};
                return made;
            };
        } else {
            binding->create = [](Container&, detail::Binding& b) -> void* {
                throw std::logic_error("Container: " + b.typeName +
                                       " has no default constructor; bind it with FromFactory or FromMethod");
            };
        }
        binding->inject = [](Container& c, void* p) { c.Inject(*static_cast<T*>(p)); };
        if constexpr (std::is_base_of_v<IInitializable, T>)
            binding->initialize = [](void* p) { static_cast<T*>(p)->Initialize(); };
        if constexpr (std::is_base_of_v<IDisposable, T>)
            binding->dispose = [](void* p) { static_cast<T*>(p)->Dispose(); };
        return SingleBinder<T>(*this, std::move(binding));
    }

    // Binds Factory<T, Args...>, whose Create calls method.
    template <class T, class... Args>
    SingleBinder<Factory<T, Args...>> BindFactory(std::type_identity_t<std::function<T*(Args...)>> method) {
        if (!method) throw std::logic_error("Container: BindFactory<" + TypeName<T>() + "> with no method");
        return std::move(
            BindSingle<Factory<T, Args...>>().FromFactory([method = std::move(method)](Container&) {
                return std::make_unique<Factory<T, Args...>>(method);
            }));
    }

    template <class T>
    bool HasBinding() const {
        return keys.contains(typeid(T));
    }

    // The bound object, created (and injected) first if it is a single not created yet. Throws
    // std::logic_error "Container: no binding for T (needed by ...)" when T is not bound.
    template <class T>
    T* Resolve() {
        return ResolveFor<T>(CurrentConsumer());
    }

    // As Resolve, but nothing instead of the error when T is not bound.
    template <class T>
    T* TryResolve() {
        return HasBinding<T>() ? Resolve<T>() : nullptr;
    }

    // Calls obj.DependencyInjection(A*, B*, ...) with A, B, ... resolved left to right; does nothing when
    // obj has no DependencyInjection. Errors name the missing type and obj's type.
    template <class T>
    void Inject(T& obj) {
        if constexpr (HasDependencyInjection<T>) InjectWith(obj, &T::DependencyInjection);
    }
    template <class T>
    void Inject(T* obj) {
        if (obj) Inject(*obj);
    }

    // Injects obj at the next Initialize() (for objects made before every binding exists).
    template <class T>
    void QueueForInject(T& obj) {
        queuedInjections.push_back([this, &obj] { Inject(obj); });
    }

    void Install(Installer& installer) { installer.InstallBindings(*this); }

    // Runs, in this order: the queued injections; the creation of every NonLazy single not created yet;
    // Initialize() of every container-created IInitializable single (lazy ones are created for it), each
    // in binding order. Safe to call again: only what was added since is done.
    void Initialize();

private:
    template <class T>
    std::shared_ptr<detail::Binding> NewBinding() {
        auto binding = std::make_shared<detail::Binding>();
        binding->typeName = TypeName<T>();
        AddKey(typeid(T), binding->typeName, {binding, &detail::ConvertPointer<T, T>});
        bindings.push_back(binding);
        return binding;
    }

    void AddKey(std::type_index type, const std::string& name, detail::BindingKey key);
    void* ResolveKey(std::type_index type, const std::string& name, const std::string& consumer);
    void Create(detail::Binding& binding);
    const std::string& CurrentConsumer() const;

    template <class T>
    T* ResolveFor(const std::string& consumer) {
        return static_cast<T*>(ResolveKey(typeid(T), TypeName<T>(), consumer));
    }

    template <class T, class C, class R, class... P>
    void InjectWith(T& obj, R (C::*method)(P...)) {
        InjectArgs<P...>(obj, method);
    }
    template <class T, class C, class R, class... P>
    void InjectWith(T& obj, R (C::*method)(P...) noexcept) {
        InjectArgs<P...>(obj, method);
    }

    template <class... P, class T, class M>
    void InjectArgs(T& obj, M method) {
        static_assert((std::is_pointer_v<P> && ...),
                      "DependencyInjection takes its collaborators as pointers");
        const std::string& consumer = TypeName<T>();
        // Braced initialisation resolves the parameters left to right.
        std::tuple<P...> args{ResolveFor<std::remove_cv_t<std::remove_pointer_t<P>>>(consumer)...};
        std::apply([&](auto... a) { (obj.*method)(a...); }, args);
    }

    std::unordered_map<std::type_index, detail::BindingKey> keys;
    std::vector<std::shared_ptr<detail::Binding>> bindings;  // binding order
    std::vector<detail::Binding*> created;                   // creation order, for teardown
    std::vector<const std::string*> consumers;               // singles being created, innermost last
    std::vector<std::function<void()>> queuedInjections;
};

}  // namespace Engine
