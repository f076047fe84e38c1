// The contracts of the layout pass. Elements report min, preferred and flexible sizes per axis;
// controllers (layout groups, size fitters) set sizes and positions, horizontal first, then
// vertical, so a text's height can depend on the width it was given.
#pragma once

namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion": another element on the object, or the default, decides.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 1; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own object's size (ContentSizeFitter); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// Takes its object out of the parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
