// Pops its object with a short punch of scale whenever the watched label's text changes (not for
// the first text it shows): a goal counter ticking down is seen at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Stackfold {

class PopOnChange : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> watched;
    float punchScale = 1.25f;
    float duration = 0.25f;
    int Pops() const { return pops; }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string shown;
    bool seen = false;
    int pops = 0;
    Engine::Tween pop;
};

}  // namespace Stackfold
