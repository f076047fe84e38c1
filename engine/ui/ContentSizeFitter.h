// Sizes its own object to its layout's min or preferred size, per axis: a scroll view's content
// grows with its list, a label hugs its text.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void AddLayoutInputs(LayoutFingerprint& f) const override {
        f.Add(static_cast<int>(horizontalFit));
        f.Add(static_cast<int>(verticalFit));
    }

private:
    void Fit(int axis);
};

}  // namespace Engine::UI
