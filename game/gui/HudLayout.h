// Where the gameplay HUD, the tutorial banner and the booster area sit, at the 1080 x 1920
// reference of the game's screens, and the band of the screen they leave to the board and the
// dock. The screen templates place their cards by these numbers; the camera frames into the band.
#pragma once

#include <glm/vec2.hpp>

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

// The band left between the top and the bottom parts on a screen of this size and safe area (pixels,
// origin top-left), with or without the tutorial banner, scaled as the game's screen canvases scale:
// x its bottom and y its top, in screen pixels up from the bottom edge.
glm::vec2 FreeBand(glm::vec2 screenSize, const Engine::PixelRect& safeArea, bool withBanner);

}  // namespace Stackfold::HudLayout
