// Anchor maths of RectTransform: rectangle from parent and anchors, local position from the
// anchored position, and adoption of moves made through the plain Transform interface.
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

namespace Engine::UI {

// Null at the root and also under a plain Transform; both cases then count as an empty parent
// rectangle.
RectTransform* RectTransform::parentRectTransform() const {
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return {};
}

// Computed on demand up the parent chain, never stored. In a parent 800 wide, anchors 0 to 1 with
// a size delta of -20 give a width of 780, and a pivot of 0.5 puts x at -390.
Rect RectTransform::rect() const {
    Rect parentArea = parentRect();
    glm::vec2 size = (anchorMaxValue - anchorMinValue) * parentArea.size() + sizeDeltaValue;
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured. For a parent
// spanning -400 to 400, anchors 0.25 and 0.75 with pivot 0.5 give fraction 0.5, which is x = 0.
glm::vec2 RectTransform::AnchorReference() const {
    Rect parentArea = parentRect();
    glm::vec2 anchorAtPivot = anchorMinValue + (anchorMaxValue - anchorMinValue) * pivotValue;
    return parentArea.min() + parentArea.size() * anchorAtPivot;
}

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec2 local(localPosition());
    // Reports a direct move at once but does not store it, since this getter is const;
    // AdoptExternalMove does the storing.
    if (local != writtenLocalPosition) return local - AnchorReference();
    return anchoredPositionValue;
}

// Must run while the parent rectangle and this object's anchors and pivot are still the old ones,
// or the move would be converted against the wrong reference point.
void RectTransform::AdoptExternalMove() {
    glm::vec2 local(localPosition());
    if (local == writtenLocalPosition) return;
    anchoredPositionValue = local - AnchorReference();
    writtenLocalPosition = local;
}

void RectTransform::BeforeRectChange() {
    AdoptExternalMove();
    // Children measure their positions from this rectangle: let them take any direct moves
    // relative to it before it changes.
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->BeforeRectChange();
}

void RectTransform::Commit(glm::vec2 min, glm::vec2 max, glm::vec2 pivot, glm::vec2 position,
                           glm::vec2 size) {
    AdoptExternalMove();
    // The anchored position is left out: it moves the rectangle but does not change rect(), so
    // children keep their local positions.
    bool rectChanges =
        min != anchorMinValue || max != anchorMaxValue || pivot != pivotValue || size != sizeDeltaValue;
    if (rectChanges) BeforeRectChange();
    anchorMinValue = min;
    anchorMaxValue = max;
    pivotValue = pivot;
    anchoredPositionValue = position;
    sizeDeltaValue = size;
    // Any direct move was adopted above, so the adoption inside this call finds nothing and the
    // new position stands.
    ApplyPosition();
    if (rectChanges) PlaceDescendants();
}

// Places each child before its own children, and stops at a child that is a plain Transform.
void RectTransform::PlaceDescendants() {
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            rt->ApplyPosition();
            rt->PlaceDescendants();
        }
    }
}

void RectTransform::ApplyPosition() {
    AdoptExternalMove();
    glm::vec2 local = AnchorReference() + anchoredPositionValue;
    SetLocalPosition({local, localPosition().z});
    // Remembering what was written is how a later call tells a direct move from its own result.
    writtenLocalPosition = local;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    writtenLocalPosition = glm::vec2(localPosition());  // the new value wins over any earlier move
    Commit(anchorMinValue, anchorMaxValue, pivotValue, value, sizeDeltaValue);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    SetAnchors(value, anchorMaxValue);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    SetAnchors(anchorMinValue, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Commit receives the anchored position by value, so a direct move has to be adopted before
    // the arguments are read. The other setters that pass it on do the same.
    AdoptExternalMove();
    Commit(min, max, pivotValue, anchoredPositionValue, sizeDeltaValue);
}

void RectTransform::SetPivot(glm::vec2 value) {
    AdoptExternalMove();
    Commit(anchorMinValue, anchorMaxValue, value, anchoredPositionValue, sizeDeltaValue);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    AdoptExternalMove();
    Commit(anchorMinValue, anchorMaxValue, pivotValue, anchoredPositionValue, value);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves one corner and keeps the other. With pivot 0.5, width 100 and position 0, raising the
    // left offset by 10 gives width 90 and position 5, so the right offset stays at 50.
    glm::vec2 offset = value - offsetMin();
    AdoptExternalMove();
    Commit(anchorMinValue, anchorMaxValue, pivotValue,
           anchoredPositionValue + offset * (glm::vec2(1) - pivotValue), sizeDeltaValue - offset);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - offsetMax();
    AdoptExternalMove();
    Commit(anchorMinValue, anchorMaxValue, pivotValue, anchoredPositionValue + offset * pivotValue,
           sizeDeltaValue + offset);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    glm::vec2 delta = sizeDeltaValue;
    // Subtracts what the anchors already span: a size of 300 with anchors 0 to 0.5 in a parent 800
    // wide needs a delta of 300 - 400 = -100.
    delta[i] = size - parentRect().size()[i] * (anchorMaxValue[i] - anchorMinValue[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    AdoptExternalMove();
    glm::vec2 min = anchorMinValue, max = anchorMaxValue, position = anchoredPositionValue,
              delta = sizeDeltaValue;
    // Both anchors go to the same edge, so they span nothing and the size delta is the size
    // itself.
    min[axis] = max[axis] = fromEnd ? 1.0f : 0.0f;
    delta[axis] = size;
    // Positions the pivot, not the edge. With inset 10, size 100 and pivot 0.5, the left edge
    // gives 60 and the right edge gives -60.
    position[axis] = fromEnd ? -inset - size * (1.0f - pivotValue[axis]) : inset + size * pivotValue[axis];
    Commit(min, max, pivotValue, position, delta);
}

// With insets of 10 left and 30 right and pivot 0.5, the position is 5 - 15 = -10 and the size
// delta -40.
void RectTransform::Stretch(glm::vec4 insets) {
    AdoptExternalMove();
    glm::vec2 p = pivotValue;
    // The pivot lands between the insets in proportion, so the rectangle spans exactly what is left.
    Commit({0, 0}, {1, 1}, p, {insets.x * (1 - p.x) - insets.z * p.x, insets.y * (1 - p.y) - insets.w * p.y},
           {-(insets.x + insets.z), -(insets.y + insets.w)});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    AdoptExternalMove();
    // The anchor doubles as the pivot, so (1, 1) with no offset puts the top-right corner on the
    // parent's.
    Commit(anchor, anchor, anchor, offset, size);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    // Each corner goes through the full matrix, so under rotation the four points need not form an
    // axis-aligned box.
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

}  // namespace Engine::UI
