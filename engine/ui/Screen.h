// The screen in UI space. Engine::Screen (the platform's, written by the game loop) keeps the safe
// area with the origin at the top-left; the UI measures from the bottom-left, y up, so anchors
// follow from the safe area by plain division. Canvases, safe-area panels and the UI tests use these.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

inline glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

// The safe area with the origin at the bottom-left; the whole screen when the platform gives none.
inline Rect ScreenSafeArea() {
    const PixelRect& s = Screen::safeArea;
    if (s.width <= 0 || s.height <= 0) return {0, 0, ScreenSize().x, ScreenSize().y};
    return {s.x, static_cast<float>(Screen::height) - s.Bottom(), s.width, s.height};
}

// For tests and tools: a screen of this size whose safe area is all of it.
inline void SetScreenSize(int width, int height) {
    Screen::Set(width, height, PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace Engine::UI
