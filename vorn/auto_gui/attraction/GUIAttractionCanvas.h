// The overlay canvas that every fly-to-target effect is drawn on, above all screens. The UI
// installer creates exactly one under the "GUIScreens" parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

class GUIAttractionCanvas : public Engine::Component {
public:
    static constexpr int SortOrder = 3000;

    Engine::UI::Canvas* Canvas() const { return canvas.Get(); }
    Engine::UI::CanvasScaler* CanvasScaler() const { return canvasScaler.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::CanvasScaler> canvasScaler;
};
