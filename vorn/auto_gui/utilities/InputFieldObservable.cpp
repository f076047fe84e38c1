// The input field observable: a listener on the field's change event per subscriber.
#include "vorn/auto_gui/utilities/InputFieldObservable.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/reactive/Disposable.h"

namespace VornExtensions {

namespace {

// Wraps an input field so that each subscriber gets its own listener on the change event and a
// disposable that removes it. The field is held weakly: once it is destroyed, a new subscriber
// gets an empty disposable and no value.
class InputFieldTextObservable final : public Engine::IObservable<std::string> {
public:
    explicit InputFieldTextObservable(Engine::UI::InputField* field) : field(field) {}

    [[nodiscard]] Engine::DisposablePtr SubscribeObserver(
        Engine::Observer<std::string> observer) const override {
        if (!field) return Engine::Disposable::Empty();
        // Only OnNext is taken from the observer, so this source never signals completion or an
        // error.
        auto onNext = std::move(observer.OnNext);
        auto subscription = std::make_shared<Engine::EventSubscription>(
            field->onValueChanged.Subscribe([onNext](const std::string& text) { onNext(text); }));
        // Sent after the listener is in place, so a change raised while the observer handles this
        // first text still reaches it.
        onNext(field->text());
        return Engine::Disposable::Create([subscription] { subscription->Unsubscribe(); });
    }

private:
    Engine::Ref<Engine::UI::InputField> field;
};

}  // namespace

std::shared_ptr<const Engine::IObservable<std::string>> OnValueChangedAsObservable(
    Engine::UI::InputField* inputField) {
    return std::make_shared<InputFieldTextObservable>(inputField);
}

}  // namespace VornExtensions
