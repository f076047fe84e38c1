// Overrides the layout sizes of its object (the builders give every widget one so it keeps a
// touch-friendly height in a layout group), or takes the object out of the layout altogether.
// A negative size means "no override".
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    float minWidth() const override { return minSize.x; }
    float preferredWidth() const override { return preferredSize.x; }
    float flexibleWidth() const override { return flexibleSize.x; }
    float minHeight() const override { return minSize.y; }
    float preferredHeight() const override { return preferredSize.y; }
    float flexibleHeight() const override { return flexibleSize.y; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignore; }
    void AddLayoutInputs(LayoutFingerprint& f) const override {
        for (const Pair& p : {minSize, preferredSize, flexibleSize}) {
            f.Add(p.x);
            f.Add(p.y);
        }
        f.Add(priority);
        f.Add(ignore);
    }

    LayoutElement* SetMinWidth(float v) { return minSize.x = v, this; }
    LayoutElement* SetMinHeight(float v) { return minSize.y = v, this; }
    LayoutElement* SetPreferredWidth(float v) { return preferredSize.x = v, this; }
    LayoutElement* SetPreferredHeight(float v) { return preferredSize.y = v, this; }
    LayoutElement* SetFlexibleWidth(float v) { return flexibleSize.x = v, this; }
    LayoutElement* SetFlexibleHeight(float v) { return flexibleSize.y = v, this; }
    LayoutElement* SetIgnoreLayout(bool v) { return ignore = v, this; }
    LayoutElement* SetLayoutPriority(int v) { return priority = v, this; }

private:
    struct Pair {
        float x = -1, y = -1;
    };
    Pair minSize, preferredSize, flexibleSize;
    int priority = 1;
    bool ignore = false;
};

}  // namespace Engine::UI
