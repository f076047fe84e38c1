// Root canvas sizing and the per-frame layout pass of its tree.
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace Engine::UI {

RectTransform* Canvas::rectTransform() const {
    return gameObject()->ReplaceTransform<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

// Climbs to the top without stopping early, so the last enabled canvas found, the highest one,
// wins. With none above, the canvas is its own root, even when disabled.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        t->gameObject()->ForEachComponent<Canvas>([&](Canvas* c, Component*) {
            if (c->enabled()) root = c;
        });
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The root's own root is itself, so this goes one level deep.
    if (root != this) return root->scaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(ScreenSize());
    return ownScale;
}

void Canvas::OnEnable() {
    layoutHook = gameObject()->world().AddFrameHook(FramePhase::Layout, [this] { UpdateLayoutIfChanged(); });
    // Forces a full pass after enabling, even if the screen and tree look unchanged.
    laidOut = false;
}

void Canvas::OnDisable() {
    layoutHook.Unsubscribe();
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    RectTransform* rt = rectTransform();
    appliedScale = scaleFactor();
    glm::vec2 screen = ScreenSize();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Size times scale gives the screen again: 1920 x 1080 at scale 2 makes a 960 x 540 rect.
    rt->SetSizeDelta(screen / appliedScale);
    glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1);
    // Dividing by the parent's scale cancels it, so the world scale equals appliedScale.
    rt->SetLocalScale(glm::vec3(appliedScale, appliedScale, 1) / parentScale);
    rt->SetRotation(glm::quat(1, 0, 0, 0));
    rt->SetPosition({screen * 0.5f, 0.0f});
    rt->ApplyPosition();
    LayoutRebuilder::Rebuild(rt);
    laidOut = true;
    laidOutScreen = screen;
    // Taken after the rebuild, so the changes this pass made do not trigger another one.
    laidOutFingerprint = LayoutRebuilder::Fingerprint(rt);
}

void Canvas::UpdateLayoutIfChanged() {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    // The scale is compared as well, since it can change while the screen size stays the same. The
    // fingerprint walks the tree, so it comes last.
    if (laidOut && laidOutScreen == ScreenSize() && appliedScale == scaleFactor() &&
        laidOutFingerprint == LayoutRebuilder::Fingerprint(rectTransform()))
        return;
    UpdateLayout();
    gameObject()->world().MarkChanged();  // the frame shows the new layout
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : World::Current().FindObjectsOfType<Canvas>()) canvas->UpdateLayout();
}

}  // namespace Engine::UI
