// The transform of every UI object: a rectangle placed by anchors in its parent's rectangle, a pivot,
// an anchored position and a size delta. It is a Transform, so tweens and parenting work on it as
// on any scene object; its world space is screen pixels (origin bottom-left, y up) under a canvas.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    // Where the rectangle hangs in its parent: (0, 0) is the parent's bottom-left, (1, 1) its top-right.
    glm::vec2 anchorMin() const { return anchorMinValue; }
    glm::vec2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The point the rectangle is positioned, rotated and scaled about, as a fraction of its size.
    glm::vec2 pivot() const { return pivotValue; }
    void SetPivot(glm::vec2 value);
    // The pivot's offset from the anchor reference point (the anchors' rectangle at the pivot fraction).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // The size beyond what the anchors span: with equal anchors it is the size itself.
    glm::vec2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(glm::vec2 value);
    // The corners' offsets from the anchors, the other way to say position and size.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDeltaValue * pivotValue; }
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDeltaValue * (glm::vec2(1) - pivotValue); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in its own local space: the pivot sits at the origin.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Changes the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one parent edge at an inset with a fixed size, as layout groups place children.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Shorthands for builders: stretch over the parent with insets (left, bottom, right, top) ...
    void Stretch(glm::vec4 insets = glm::vec4(0));
    // ... or hang at one anchor point with a size and an offset (the pivot moves to the anchor).
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0));

    // The four corners in world space (screen pixels under a canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The rectangle of the parent, in the parent's local space; empty without a RectTransform parent.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Writes the local position that anchors and anchored position give in the current parent
    // rectangle. Children are placed again whenever their parent's rectangle changes; the layout
    // pass also calls it every frame.
    void ApplyPosition();

private:
    glm::vec2 AnchorReference() const;
    // Someone moved the Transform directly (a tween, SetPosition, a re-parent): take that position
    // as the new anchored position before anything is recomputed.
    void AdoptExternalMove();
    void BeforeRectChange();
    // Takes a whole new placement; children adopt their direct moves first if the rectangle changes.
    void Commit(glm::vec2 min, glm::vec2 max, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Children follow a rectangle that changed at once, so nothing reads a stale position.
    void PlaceDescendants();

    glm::vec2 anchorMinValue{0.5f};
    glm::vec2 anchorMaxValue{0.5f};
    glm::vec2 pivotValue{0.5f};
    glm::vec2 anchoredPositionValue{0.0f};
    glm::vec2 sizeDeltaValue{100.0f};
    glm::vec2 writtenLocalPosition{0.0f};
};

}  // namespace Engine::UI
