// Scroll view movement: drag following with rubber-banding, inertia, the spring back and the wheel.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/ExecuteEvents.h"

namespace Engine::UI {

namespace {

// How far content dragged `overStretching` past an edge shows: it gives less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The shown overshoot grows ever more slowly and stays below viewSize: in a 100-unit view, a
    // drag 100 past the edge shows about 35. The last factor restores the direction that abs
    // removed.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as smooth camera follows use.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the caller passes an elasticity of zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // An approximation of e^-x, accurate enough for frame-sized steps.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // If the step reached or passed the target, land on it and drop the velocity, so the spring
    // never swings to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->ReplaceTransform<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect()->rect();
}

// All four corners go through the matrix, so the result is the upright box around the content even
// when it is scaled or rotated. Without content it is a default Rect.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    glm::mat4 toView = ViewRect()->worldToLocalMatrix() * c->localToWorldMatrix();
    Rect r = c->rect();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner : {r.min(), r.max(), glm::vec2(r.x, r.yMax()), glm::vec2(r.xMax(), r.y)}) {
        glm::vec2 p(toView * glm::vec4(corner, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled it, anchored at its pivot side.
    glm::vec2 size = hi - lo, view = ViewBounds().size();
    glm::vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view of 100, content of 60 and a pivot of 1, the excess of 40 all goes below lo,
        // so the content's upper edge is the one held against the view. A pivot of 0.5 adds 20 to
        // each side.
        float excess = view[a] - size[a];
        if (excess > 0) {
            lo[a] -= excess * pivot[a];
            hi[a] += excess * (1 - pivot[a]);
        }
    }
    return Rect::MinMax(lo, hi);
}

// Returns the shift that would bring the content back over the view after moving by delta, or zero
// where it still covers it. With a view of 0 to 100 and content of -50 to 100, a delta of -20
// leaves the top at 80, so the offset is +20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == MovementType::Unrestricted || !content.Get()) return offset;
    Rect view = ViewBounds(), bounds = ContentBounds();
    glm::vec2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal) {
        // ContentBounds is at least as large as the view, so at most one edge per axis can have
        // come inside it.
        if (min.x > view.x)
            offset.x = view.x - min.x;
        else if (max.x < view.xMax())
            offset.x = view.xMax() - max.x;
    }
    if (vertical) {
        if (max.y < view.yMax())
            offset.y = view.yMax() - max.y;
        else if (min.y > view.y)
            offset.y = view.y - min.y;
    }
    // Rounding residue counts as being at the edge; otherwise IsMoving could keep reporting
    // movement for a view at rest.
    if (std::abs(offset.x) < 0.001f) offset.x = 0;
    if (std::abs(offset.y) < 0.001f) offset.y = 0;
    return offset;
}

// Drags, the wheel, LateUpdate and SetNormalizedPosition all move the content through here, so an
// axis that is switched off keeps its position whatever they computed.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

// Measured in the view's space and not the content's, because the content moves during the drag
// and would shift the reference point.
glm::vec2 ScrollRect::LocalPoint(glm::vec2 screen) const {
    return glm::vec2(ViewRect()->worldToLocalMatrix() * glm::vec4(screen, 0, 1));
}

// Clearing the velocity before a drag begins lets a press halt coasting content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    currentVelocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    // A drag across the only direction this view scrolls belongs to a scroll view above, if any.
    glm::vec2 moved = data.position - data.pressPosition;
    // In a vertical-only view a movement of (30, 10) is mostly horizontal and is offered to an
    // outer handler. A tie counts as vertical, and a view that scrolls both ways keeps every drag.
    bool mostlyHorizontal = std::abs(moved.x) > std::abs(moved.y);
    if (horizontal != vertical && mostlyHorizontal != horizontal) {
        Transform* parent = transform()->parent();
        if (GameObject* outer =
                ExecuteEvents::GetEventHandler<IBeginDragHandler>(parent ? parent->gameObject() : nullptr)) {
            // Returning with dragging still false makes this view's own OnDrag ignore the gesture.
            data.pointerDrag = outer;
            return;
        }
    }
    // OnDrag works from these two starting points instead of adding up steps, so rubber-banding in
    // one frame does not distort the next.
    pointerStartLocal = LocalPoint(data.position);
    contentStartPosition = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || !content.Get()) return;
    glm::vec2 pointerDelta = LocalPoint(data.position) - pointerStartLocal;
    glm::vec2 position = contentStartPosition + pointerDelta;
    // CalculateOffset reads the content where it is now, so it needs the distance from there and
    // not from the start of the drag.
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This first puts the content exactly at the edge; the elastic case then lets part of the
    // overshoot back in. Dragged 100 too far in a 100-unit view, the offset is -100 and the
    // content ends about 35 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 view = ViewBounds().size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone: what LateUpdate measured during the drag carries the content on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    glm::vec2 delta = data.scrollDelta;
    delta.y *= -1;  // the wheel turned away from the user shows what is above
    // A view with one direction takes whichever wheel axis turned further, so a sideways wheel
    // still scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // The wheel never overshoots: it stops at the edges whatever the movement type.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - content->anchoredPosition());
    currentVelocity = {0, 0};
    SetContentAnchoredPosition(position);
}

bool ScrollRect::IsMoving() const {
    if (dragging) return false;
    return currentVelocity != glm::vec2(0) || CalculateOffset({0, 0}) != glm::vec2(0);
}

void ScrollRect::OnEnable() {
    // The callback holds a Ref and tests Alive first, so it answers false once the component is
    // destroyed.
    activityProbe = gameObject()->world().AddActivityProbe([ref = Ref<ScrollRect>(this)] {
        return ref.Alive() && ref->isActiveAndEnabled() && ref->IsMoving();
    });
}

void ScrollRect::OnDisable() {
    activityProbe.Unsubscribe();
    // Dropping the drag and velocity makes the view start at rest when it is enabled again.
    dragging = false;
    currentVelocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::unscaledDeltaTime;
    glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging && dt > 0 && (offset != glm::vec2(0) || currentVelocity != glm::vec2(0))) {
        glm::vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && std::abs(offset[a]) < 0.5f && offset[a] != 0) {
                // The spring only approaches its end: finish it, so the view comes to rest.
                position[a] += offset[a];
                currentVelocity[a] = 0;
            } else if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = currentVelocity[a];
                // The target is the position at which the edges meet again, recomputed from the
                // current offset each frame.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                currentVelocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second. Decay alone never reaches
                // zero, hence the cut-off below 1.
                currentVelocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(currentVelocity[a]) < 1) currentVelocity[a] = 0;
                position[a] += currentVelocity[a] * dt;
            } else {
                currentVelocity[a] = 0;
            }
        }
        // Coasting may have carried the content past an edge in this step, so the new position is
        // pulled back before it is applied.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        // Blending smooths uneven pointer input: at 60 frames a second each new sample weighs
        // about a sixth. Holding the pointer still lets the velocity fade, so a release after a
        // pause does not fling the content.
        glm::vec2 newVelocity = (c->anchoredPosition() - previousPosition) / dt;
        currentVelocity = glm::mix(currentVelocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Recorded after the velocity is measured, and also while not dragging, so the first frame of
    // a drag sees only its own movement.
    previousPosition = c->anchoredPosition();
    glm::vec2 normalized = normalizedPosition();
    // Listeners hear at most once per frame, whatever moved the content. lastNormalized starts at
    // -1, outside the possible range, so the first update with content reports too.
    if (normalized != lastNormalized) {
        lastNormalized = normalized;
        onValueChanged.Invoke(normalized);
    }
}

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content.Get()) return {0, 0};
    Rect view = ViewBounds(), bounds = ContentBounds();
    glm::vec2 result(0);
    for (int a = 0; a < 2; ++a) {
        // With a view of 0 to 100 and content of -50 to 250, 200 units are hidden and 50 of them
        // lie below, giving 0.25. An axis with nothing hidden stays 0, which also avoids dividing
        // by zero.
        float hidden = bounds.size()[a] - view.size()[a];
        if (hidden <= 0.001f) continue;
        result[a] = std::clamp((view.min()[a] - bounds.min()[a]) / hidden, 0.0f, 1.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect view = ViewBounds(), bounds = ContentBounds();
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float hidden = bounds.size()[a] - view.size()[a];
        if (hidden <= 0) continue;
        // The inverse of normalizedPosition: 0.25 of 200 hidden units puts the content's lower
        // edge 50 below the view's. onValueChanged follows from LateUpdate, not from here.
        float wantedMin = view.min()[a] - std::clamp(value[a], 0.0f, 1.0f) * hidden;
        position[a] += wantedMin - bounds.min()[a];
    }
    currentVelocity = {0, 0};
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

}  // namespace Engine::UI
