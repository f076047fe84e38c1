// Picks how a screen's canvas scaler matches width or height: wide screens (tablets) match the
// height, phones the width. Placed next to a canvas scaler in screen templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace VornExtensions::AutoGUI::Extensions {

class GUICanvasScaler : public Engine::Component {
public:
    Engine::Ref<Engine::UI::CanvasScaler> canvasScaler;  // the scaler on this object when left empty
    float standardMatch = 0.0f;
    float ipadMatch = 1.0f;

    // The match for a screen of this size: ipadMatch when width / height is above 0.56.
    float MatchFor(int screenWidth, int screenHeight) const;

protected:
    void Awake() override;
};

}  // namespace VornExtensions::AutoGUI::Extensions
