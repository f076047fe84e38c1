// A scroll view: the content moves inside the viewport by dragging (with inertia once released),
// by the mouse wheel, or by setting the normalized position. Elastic movement lets the content
// overshoot and springs it back; clamped movement stops at the edges. The viewport's RectMask clips.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;    // the share of velocity kept after one second
    float scrollSensitivity = 60.0f;    // UI units per wheel step
    UiEvent<glm::vec2> onValueChanged;  // the normalized position

    RectTransform* rectTransform() const { return gameObject()->ReplaceTransform<RectTransform>(); }
    glm::vec2 velocity() const { return currentVelocity; }
    void SetVelocity(glm::vec2 v) { currentVelocity = v; }
    void StopMovement() { currentVelocity = {0, 0}; }
    bool isDragging() const { return dragging; }
    // 0 at the bottom (left), 1 at the top (right); content that fits the viewport reads 0.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;  // in the viewport's space, grown to the view where it is smaller
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    glm::vec2 LocalPoint(glm::vec2 screen) const;
    bool IsMoving() const;

    glm::vec2 currentVelocity{0.0f};
    bool dragging = false;
    glm::vec2 pointerStartLocal{0.0f};
    glm::vec2 contentStartPosition{0.0f};
    glm::vec2 previousPosition{0.0f};
    glm::vec2 lastNormalized{-1.0f};
    EventSubscription activityProbe;
};

}  // namespace Engine::UI
