// Keeps its rectangle inside the device's safe area (clear of notches and rounded corners) by
// setting its anchors from the screen's safe area (UI::ScreenSafeArea). It applies before its first frame
// and, unless told not to, again whenever the screen or its safe area changes.
#pragma once

#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

class SafeAreaFitter : public Component {
public:
    bool followChanges = true;

    // Anchors (min, max) that cover `safeArea` on a screen of `screenSize` pixels.
    static std::pair<glm::vec2, glm::vec2> AnchorsFor(const Rect& safeArea, glm::vec2 screenSize);
    void Apply();

protected:
    void Start() override { Apply(); }
    void LateUpdate() override;
    // The part of the screen to fit (UI space, origin bottom-left) on this safe area and screen: the
    // safe area itself unless a fitter lays its content out in a part of it.
    virtual Rect AreaToFit(const Rect& safeArea, glm::vec2 /*screenSize*/) { return safeArea; }

private:
    Rect appliedArea;
    glm::vec2 appliedScreen{0.0f};
};

}  // namespace Engine::UI
