// A headless UI world for the tests: a 540 x 960 screen, an event system, and pointer and key
// helpers that go through the real path (platform events fed to Engine::Input, which the event
// system reads in the next frame). Points are in UI space (origin bottom-left, y up).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBuilder.h"

namespace Engine::UI::Testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        SetScreenSize(540, 960);
        events = UiBuilder::EnsureEventSystem();
    }
    ~UiFixture() override { SetScreenSize(540, 960); }

    // A root canvas without scaling: UI units are screen pixels.
    Canvas* PlainCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        RectTransform* rt = UiBuilder::Object(name);
        auto* canvas = rt->gameObject()->AddComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        canvas->UpdateLayout();
        return canvas;
    }

    // A solid image at a screen rectangle (x, y from the bottom-left) under `parent`.
    Image* Box(Transform* parent, const std::string& name, Rect r) {
        RectTransform* rt = UiBuilder::Object(name, parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        auto* image = rt->gameObject()->AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
        glm::vec2 parentOrigin(0);
        if (auto* parentRt = dynamic_cast<RectTransform*>(parent))
            parentOrigin = glm::vec2(parentRt->GetWorldCorners()[0]);
        rt->SetAnchoredPosition(r.min() - parentOrigin);
        return image;
    }

    static glm::vec2 CentreOf(const RectTransform* rt) {
        auto corners = rt->GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    static glm::vec2 CentreOf(const Component* c) {
        return CentreOf(static_cast<const RectTransform*>(c->gameObject()->transform()));
    }

    static glm::vec2 ToPlatform(glm::vec2 ui) { return {ui.x, static_cast<float>(Screen::height) - ui.y}; }

    // As the platform reports it: window pixels, y down.
    static void Post(PointerPhase phase, glm::vec2 ui, bool pressed) {
        PointerEvent e;
        e.phase = phase;
        e.position = ToPlatform(ui);
        e.pressed = pressed;
        e.source = PointerSource::Touch;
        Input::Feed(e);
    }
    void Press(glm::vec2 ui) {
        Post(PointerPhase::Down, ui, true);
        world.Step();
    }
    void MoveTo(glm::vec2 ui) {
        Post(PointerPhase::Move, ui, true);
        world.Step();
    }
    void Release(glm::vec2 ui) {
        Post(PointerPhase::Up, ui, false);
        world.Step();
    }
    void Click(glm::vec2 ui) {
        Press(ui);
        Release(ui);
    }
    // Press, move in even steps (one frame each), release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    void Wheel(glm::vec2 ui, float steps) {
        PointerEvent e;
        e.phase = PointerPhase::Wheel;
        e.position = ToPlatform(ui);
        e.wheelDelta = {0, steps};
        Input::Feed(e);
        world.Step();
    }
    void Type(const std::string& text) {
        Input::Feed(TextInputEvent{text});
        world.Step();
    }
    // Down and up within one frame, as a quick tap on a key arrives.
    void PressKey(Engine::Key key, KeyModifiers modifiers = {}) {
        Input::Feed(KeyEvent{key, true, false, modifiers});
        Input::Feed(KeyEvent{key, false, false, modifiers});
        world.Step();
    }

    World world;
    EventSystem* events = nullptr;
};

}  // namespace Engine::UI::Testing
