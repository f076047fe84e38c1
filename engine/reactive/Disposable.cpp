// The action disposable and the empty disposable.
#include "engine/reactive/Disposable.h"

#include <utility>

namespace Engine::Disposable {

namespace {
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action(std::move(action)) {}
    ~ActionDisposable() override { Dispose(); }
    void Dispose() override {
        // The action is swapped for an empty one before it runs, so a second Dispose() finds
        // nothing to run, even when the action itself makes that call, and the destructor cannot
        // repeat it. An empty function is skipped.
        if (auto run = std::exchange(action, {})) run();
    }

private:
    std::function<void()> action;
};

class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
};
}  // namespace

DisposablePtr Create(std::function<void()> onDispose) {
    return std::make_shared<ActionDisposable>(std::move(onDispose));
}

DisposablePtr Empty() {
    return std::make_shared<EmptyDisposable>();
}

}  // namespace Engine::Disposable
