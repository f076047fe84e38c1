// The combo praise: which text a merge count earns, and its scale animation.
#include "game/gui/Combo.h"

#include "engine/core/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/signals/Signals.h"

namespace Stackfold {

// Turns a ShowCombo message into one of two praise animations. Combo subscribes once it is both
// enabled and injected, and OnShowCombo stops both texts before playing the one earned. Each
// PraiseAnimation owns its sequence, and Play stops a running one first.
void PraiseAnimation::Play() {
    if (!target) return;
    Stop();
    Engine::Transform* shown = target;
    shown->gameObject()->SetActive(true);
    shown->SetLocalScale(glm::vec3(0.0f));
    sequence =
        Engine::Sequence::Create()
            .Append(
                Engine::Tweens::Scale(shown, 1.0f, growDuration).SetEase(Engine::Ease::OutBack, overshoot))
            .AppendInterval(holdDuration)
            .Append(Engine::Tweens::Scale(shown, 0.0f, shrinkDuration).SetEase(Engine::Ease::InBack))
            .SetTarget(shown)
            .SetUpdate(true)
            .OnComplete([shown] { shown->gameObject()->SetActive(false); });
}

void PraiseAnimation::Stop() {
    if (sequence.IsActive()) sequence.Kill();
    // A sequence cut short has not reached its OnComplete, so the text is hidden here too.
    if (target) target->gameObject()->SetActive(false);
}

void Combo::DependencyInjection(Engine::SignalBus* bus) {
    signalBus = bus;
    if (isActiveAndEnabled()) Subscribe();
}

void Combo::OnEnable() {
    Subscribe();
}

void Combo::OnDisable() {
    showComboSubscription.Unsubscribe();
}

void Combo::Subscribe() {
    // The active check keeps injection and OnEnable from adding a second handler.
    if (!signalBus || showComboSubscription.IsActive()) return;
    showComboSubscription =
        signalBus->Subscribe<Signals::ShowCombo>([this](const Signals::ShowCombo& m) { OnShowCombo(m); });
}

void Combo::OnShowCombo(const Signals::ShowCombo& showComboparams) {
    // A single merge earns nothing and leaves a praise already on screen running.
    if (showComboparams.NumberOfMerges < 2) return;
    greatAnimation.Stop();
    amazingAniamation.Stop();
    if (showComboparams.NumberOfMerges == 2)
        greatAnimation.Play();
    else
        amazingAniamation.Play();
}

}  // namespace Stackfold
