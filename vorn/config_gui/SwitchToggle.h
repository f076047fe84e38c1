// An animated on/off switch over a Toggle: the handle slides to the other side (its anchored
// position mirrored) and the handle and background fade to their active colours while on.
// The boolean editor draws its toggle with it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/RenderFrame.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace VornExtensions::ConfigGUI {

class SwitchToggle : public Engine::Component {
public:
    Engine::Ref<Engine::UI::RectTransform> handle;
    Engine::Rgba backgroundActiveColor{0.42f, 0.33f, 0.92f, 1};
    Engine::Rgba handleActiveColor{1, 1, 1, 1};
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<Engine::UI::Image> handleImage;
    Engine::Rgba backgroundDefaultColor{1};
    Engine::Rgba handleDefaultColor{1};
    glm::vec2 handlePosition{0.0f};  // the off position

    void OnSwitch(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventSubscription switching;
    Engine::Tween move, backgroundFade, handleFade;
    // The rest pose is taken once: a switch re-enabled while on must not take "on" as its off side.
    bool remembered = false;
};

}  // namespace VornExtensions::ConfigGUI
