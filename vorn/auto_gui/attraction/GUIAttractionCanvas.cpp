// Set-up of the effects' overlay canvas.
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void GUIAttractionCanvas::Awake() {
    gameObject()->ReplaceTransform<Engine::UI::RectTransform>();
    canvas = gameObject()->AddComponent<Engine::UI::Canvas>();
    canvasScaler = gameObject()->AddComponent<Engine::UI::CanvasScaler>();
    canvasScaler->referenceResolution = {1080.0f, 1920.0f};
    canvasScaler->uiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    canvas->sortOrder = SortOrder;
    // Scaled at once, so effects placed before the first frame land where they are put.
    canvas->UpdateLayout();
}
