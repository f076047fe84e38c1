// A headless world at the 1080 x 1920 reference (one UI unit per pixel) for the screen template
// tests, with helpers to open the screens preview, let the bindings land and read rectangles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/gui/ScreensPreview.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Testing {

class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture() { Engine::UI::SetScreenSize(1080, 1920); }
    ~ScreensFixture() override { Engine::UI::SetScreenSize(540, 960); }

    // The preview with `type` open, after the fade-in and the one-frame binding delay.
    ScreensPreview* OpenPreview(GUIScreenType type) {
        ScreensPreview* preview = BuildScreensPreview(type);
        Settle();
        return preview;
    }
    void Settle() {
        world.RunFor(0.7f);
        Engine::UI::Canvas::ForceUpdateCanvases();
    }

    static GUIScreen* OpenScreen(ScreensPreview* preview, GUIScreenType type) {
        for (const auto& screen : preview->Screens().OpenedScreens())
            if (screen && screen->GUIScreenType == type) return screen.Get();
        return nullptr;
    }

    // The box around the component's rectangle (turned or not) in screen pixels, y up.
    static Engine::UI::Rect WorldRect(const Engine::Component* c) {
        auto* rect = static_cast<const Engine::UI::RectTransform*>(c->gameObject()->transform());
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& corner : rect->GetWorldCorners()) {
            lo = glm::min(lo, glm::vec2(corner));
            hi = glm::max(hi, glm::vec2(corner));
        }
        return Engine::UI::Rect::MinMax(lo, hi);
    }
    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    Engine::World world;
};

}  // namespace Stackfold::Testing
