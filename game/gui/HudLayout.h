// Where the gameplay HUD, the tutorial banner and the booster area sit, at the 1080 x 1920
// reference of the game's screens, and the part of the screen they leave to the board and the
// dock. The screen templates place their cards by these numbers; the camera frames into the part.
//
// Upright, the screens take the whole safe area and the board the band between the HUD and the
// booster area. Held sideways (wider than tall by a fifth), the screens take a column at the safe
// area's left, as wide as the screen is high (the phone's width upright; at most half the
// screen's width) and scaled so that column is 1080 reference units wide, as an upright phone's
// screen is: text keeps its upright size. The board and the dock take the rest, beside the column,
// at the full height.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"

namespace Stackfold::HudLayout {

// Down from the safe area's top edge.
constexpr float TopBarTop = 28;
constexpr float TopBarHeight = 140;
constexpr float GoalsCardGap = 24;
constexpr float GoalsCardHeight = 250;
constexpr float GoalsCardTop = TopBarTop + TopBarHeight + GoalsCardGap;
constexpr float HudBottom = GoalsCardTop + GoalsCardHeight;
constexpr float BannerTop = HudBottom + 10;
constexpr float BannerHeight = 150;
constexpr float BannerBottom = BannerTop + BannerHeight;

// Up from the safe area's bottom edge: the booster buttons, their hint arrows and, in bomb mode,
// the help card over them.
constexpr float BoosterAreaTop = 410;

// The screens' reference width: a column of this many units is an upright phone's screen.
constexpr float ReferenceWidth = 1080;
// Wider than tall by this much is sideways.
constexpr float SidewaysAspect = 1.2f;

bool IsSideways(glm::vec2 screenSize);

// Screen pixels per reference unit of the game's screen canvases on this screen and safe area.
float CanvasScale(glm::vec2 screenSize, const Engine::PixelRect& safeArea);

// The part of the screen the game's screens are laid out in (pixels, origin top-left): the safe
// area upright, its left column sideways.
Engine::PixelRect ScreensArea(glm::vec2 screenSize, const Engine::PixelRect& safeArea);

// The part left to the board and the dock on a screen of this size and safe area (pixels, origin
// top-left), with or without the tutorial banner, scaled as the game's screen canvases scale:
// (left, bottom, right, top) in screen pixels, x right from the left edge and y up from the bottom.
glm::vec4 FreeArea(glm::vec2 screenSize, const Engine::PixelRect& safeArea, bool withBanner);

}  // namespace Stackfold::HudLayout
