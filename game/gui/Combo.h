// The praise shown when one move merges more than once: "Great!" for two merges, "Amazing!" for
// three or more. The placing routine fires ShowCombo at the end of a move; this plays the text's
// springy entrance, a short hold and the exit. ComboPrb builds the texts on a UI canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class SignalBus;
class Transform;
}  // namespace Engine

namespace Stackfold {

namespace Signals {
struct ShowCombo;
}

// One praise text's animation: hidden at rest; Play shows it, springs its scale from 0 to 1, holds,
// then shrinks it away and hides it again. Playing again restarts it from the beginning.
struct PraiseAnimation {
    Engine::Transform* target = nullptr;
    float growDuration = 0.35f;
    float overshoot = 3.0f;
    float holdDuration = 0.6f;
    float shrinkDuration = 0.2f;

    void Play();
    void Stop();
    bool IsPlaying() const { return sequence.IsActive(); }

private:
    Engine::Sequence sequence;
};

class Combo : public Engine::Component {
public:
    void DependencyInjection(Engine::SignalBus* bus);

    PraiseAnimation greatAnimation;
    PraiseAnimation amazingAniamation;

    void OnShowCombo(const Signals::ShowCombo& showComboparams);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Injection can come after the component is enabled; subscribe whenever both are true.
    void Subscribe();

    Engine::SignalBus* signalBus = nullptr;
    Engine::Subscription showComboSubscription;
};

}  // namespace Stackfold
