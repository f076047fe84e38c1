// Pops its object in with a short springy scale each time it is switched on: the tutorial banner
// and the end-screen cards use it, so a change of text or screen is never missed.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Stackfold {

class PopIn : public Engine::Component {
public:
    float fromScale = 0.8f;
    float duration = 0.3f;
    float delay = 0;  // held at fromScale this long first (the win card waits for the last goal tick)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween pop;
};

}  // namespace Stackfold
