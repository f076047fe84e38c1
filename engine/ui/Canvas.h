// A screen-space overlay canvas: the root of a UI tree, drawn above the 3D scene in sort order.
// A root canvas covers the screen (its world space is screen pixels) and lays out its tree in the
// Layout frame phase; a nested canvas with overrideSorting draws its subtree as a layer of its own.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class Canvas : public Component {
public:
    int sortOrder = 0;             // higher draws later, on top, and takes the pointer first
    bool overrideSorting = false;  // nested canvases only: draw as a separate layer at sortOrder

    RectTransform* rectTransform() const;
    // True when no enabled canvas sits above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // UI pixels to screen pixels: from the CanvasScaler when there is one, else 1 (or SetScaleFactor).
    float scaleFactor() const;
    void SetScaleFactor(float value) { ownScale = value; }

    // Sizes a root canvas to the screen and lays out its tree; nested canvases do nothing.
    void UpdateLayout();
    // The frame's layout: only when the screen or the tree's layout fingerprint changed since the
    // last pass, so a canvas at rest costs one walk of its tree.
    void UpdateLayoutIfChanged();
    // Lays out every root canvas of the current world now, for code that needs sizes at once.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float ownScale = 1.0f;
    float appliedScale = 1.0f;
    EventSubscription layoutHook;
    bool laidOut = false;
    glm::vec2 laidOutScreen{0.0f};
    std::uint64_t laidOutFingerprint = 0;
};

}  // namespace Engine::UI
