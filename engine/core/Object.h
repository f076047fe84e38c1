// Base of everything that lives in a scene, and `Ref<T>`, the weak handle the rest of the game holds.
// A Ref stays true while its object is present: `Destroy` keeps the object until the end of the
// frame, `DestroyImmediate` (and the end of a frame) ends it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Object {
public:
    Object() : life(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life = false; }

    const std::shared_ptr<bool>& LifeToken() const { return life; }
    // True once Destroy was called; the object is still present until the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }
    void MarkDestroyPending() { destroyPending = true; }
    virtual std::string ToString() const { return "Object"; }

private:
    std::shared_ptr<bool> life;
    bool destroyPending = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) token = static_cast<const Object*>(object)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    bool Alive() const { return ptr && token && *token; }
    explicit operator bool() const { return Alive(); }
    T* Get() const { return Alive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Identity comparison, valid even after the object is gone.
    bool Is(const T* other) const { return ptr == other; }
    bool operator==(const Ref& other) const { return ptr == other.ptr; }
    void Reset() {
        ptr = nullptr;
        token.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<bool> token;
};

}  // namespace Engine
