// Booster button module binding.
#include "vorn/auto_gui/modules/BoosterButtonModule.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reactive/Disposable.h"
#include "engine/tween/Tweens.h"
#include "vorn/auto_gui/utilities/CommandBinding.h"

namespace VornExtensions::AutoGUI::Modules {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

CompositeDisposablePtr BoosterButtonModule::ActionConnect(Engine::ReactiveCommand<>& command) {
    auto composite = NewComposite();
    composite->Add(BindToButton(command, button.Get()));
    if (button) {
        auto click = std::make_shared<Engine::EventSubscription>(
            button->onClick.Subscribe([self = Engine::Ref<BoosterButtonModule>(this)] {
                if (self) self->WiggleIfLocked();
            }));
        // The shared pointer lets copies of this closure refer to one and the same click
        // subscription, which ends with the binding.
        composite->Add(Engine::Disposable::Create([click] { click->Unsubscribe(); }));
    }
    composite->Add(command.CanExecute.Subscribe([self = Engine::Ref<BoosterButtonModule>(this)](bool value) {
        if (!self) return;
        SetActive(self->activeVariant, value);
        SetActive(self->inactiveVariant, !value);
        // Stored before TryShowingArrow, which reads it: the arrow may only point at a button
        // whose action can execute.
        self->canExecute = value;
        self->TryShowingArrow();
    }));
    return composite;
}

template <class T, class F>
void BoosterButtonModule::SubscribeHolder(const IDataPack& pack, Engine::CompositeDisposable& composite,
                                          F onValue) {
    // The data selector itself must exist, or GetData throws; a selector that returns a null
    // holder just leaves that part of the button unbound.
    ValueHolder<T> holder = pack.GetData<ValueHolder<T>>();
    if (!holder) return;
    composite.Add(holder->Subscribe([self = Engine::Ref<BoosterButtonModule>(this), onValue](const T& value) {
        if (self) (self.Get()->*onValue)(value);
    }));
}

CompositeDisposablePtr BoosterButtonModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto price = pack.GetSelector<int>();
    // Set before the holders are subscribed, because a replayed player level reaches SetupInfinity
    // at once and is compared with it. The number is zero-based: 4 is shown as "Level 5".
    unlockLevel = pack.GetData<int>();
    SetText(levelTMP, "Level " + std::to_string(unlockLevel + 1));

    SubscribeHolder<std::uint32_t>(pack, *composite, &BoosterButtonModule::SetupInfinity);
    SubscribeHolder<int>(pack, *composite, &BoosterButtonModule::SetupOwned);
    SubscribeHolder<bool>(pack, *composite, &BoosterButtonModule::SetupAvalible);
    SubscribeHolder<float>(pack, *composite, &BoosterButtonModule::SetupArrow);
    SubscribeHolder<char16_t>(pack, *composite, &BoosterButtonModule::SetupHelpPanel);
    SubscribeHolder<std::string>(pack, *composite, &BoosterButtonModule::SetupRefusal);

    // Captures the label and its own copy of the selector, not the pack, which is only passed in
    // for this call.
    composite->Add(pack.Values().Subscribe(
        [label = priceTMP, price](const PackValue& x) { SetText(label, std::to_string(price(x))); }));
    return composite;
}

void BoosterButtonModule::SetupInfinity(std::uint32_t level) {
    // Widened to 64 bits so that the comparison stays signed; as unsigned 32-bit values, an unlock
    // level of -1 would equal 4294967295.
    const bool free = static_cast<std::int64_t>(level) == unlockLevel;
    SetActive(infiniyPanel, free);
    SetActive(pricePanel, !free);
}

void BoosterButtonModule::SetupOwned(int ownedCount) {
    if (ownedCount <= 0) {
        SetActive(ownCountPanel, false);
        SetActive(pricePanel, true);
        return;
    }
    SetText(ownCountTMP, std::to_string(ownedCount));
    SetActive(ownCountPanel, true);
    SetActive(pricePanel, false);
}

// True means locked: it shows the locked face and hides the unlocked one.
void BoosterButtonModule::SetupAvalible(bool active) {
    SetActive(locked, active);
    SetActive(unlocked, !active);
}

void BoosterButtonModule::SetupArrow(float ifPositiveThenUsed) {
    shouldShowArrow = ifPositiveThenUsed > 0;
    TryShowingArrow();
}

void BoosterButtonModule::SetupHelpPanel(char16_t c) {
    SetActive(helpPanel, c == u'b');
    // The help panel says what to do now; the arrow that pointed at the button would only cover it.
    TryShowingArrow();
}

void BoosterButtonModule::WiggleIfLocked() {
    // Looks at the whole hierarchy, so a locked face under a hidden parent is not wiggled either.
    if (!locked || !locked->activeInHierarchy()) return;
    Wiggle(locked->transform());
}

void BoosterButtonModule::SetupRefusal(const std::string& answer) {
    // An empty answer is no refusal, so an empty value replayed on binding neither wiggles the
    // face nor opens the bubble.
    if (answer.empty()) return;
    // Comes before the panel check, so a template without a bubble still answers with the wiggle.
    if (unlocked) Wiggle(unlocked->transform());
    if (!refusalPanel) return;
    SetText(refusalTMP, answer);
    Engine::GameObject* panel = refusalPanel.Get();
    // A second refusal while one is said starts its time again.
    Engine::Tweens::Kill(panel->transform());
    panel->SetActive(true);
    // Targets the panel's transform, the key by which the Kill above finds a pending hide; without
    // it, the first refusal's timer would close the second one early. Ignoring the time scale lets
    // the bubble close while the game is paused.
    Engine::Tweens::DelayedCall(
        RefusalShowTime,
        [bubble = refusalPanel] {
            if (bubble) bubble->SetActive(false);
        },
        /*ignoreTimeScale*/ true)
        .SetTarget(panel->transform());
}

void BoosterButtonModule::Wiggle(Engine::Transform* face) {
    // A press during a wiggle starts it again from the resting face.
    Engine::Tweens::Kill(face);
    // A killed wiggle leaves the face at whatever angle it had reached, so it is set upright
    // first.
    face->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Three swings about the face's centre, dying away.
    Engine::Tweens::Float(0.0f, 1.0f, LockedWiggleDuration, [face](float t) {
        // The factor 1 - t shrinks the swing to nothing, so the face ends upright. At t = 1/12 the
        // sine peaks at 1 and the angle is 12 * 11/12 = 11 degrees.
        const float degrees = LockedWiggleDegrees * (1.0f - t) * std::sin(t * 3.0f * glm::two_pi<float>());
        face->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }).SetTarget(face);
}

void BoosterButtonModule::TryShowingArrow() {
    // Reads the panel's own flag, so SetupHelpPanel must switch the panel before calling this.
    // Without a help panel, only the hint and the action decide.
    const bool helpShown = helpPanel && helpPanel->activeSelf();
    SetActive(arrowPanel, shouldShowArrow && canExecute && !helpShown);
}

}  // namespace VornExtensions::AutoGUI::Modules
