// The one look every screen shares: a bright, friendly palette, round corners, chunky buttons with
// a darker lip, soft shadows and the font sizes, all in units of the 1080 x 1920 reference. The
// builders read UiTheme::Current(); a screen never picks its own colours.
#pragma once

#include "engine/render/RenderFrame.h"

namespace Engine::UI {

// The colour pair (top, bottom) of a gradient fill.
struct Gradient {
    Rgba top;
    Rgba bottom;
};

struct ButtonColors {
    Gradient face;
    Rgba lip;  // the darker band under the face that makes it look pressable
    Rgba text;
};

struct UiTheme {
    // Surfaces
    Gradient backdrop{{0.56f, 0.80f, 1.00f, 1}, {0.78f, 0.66f, 1.00f, 1}};
    Rgba card{1.00f, 1.00f, 1.00f, 0.96f};
    Rgba cardShadow{0.22f, 0.16f, 0.45f, 0.22f};
    Rgba header{0.42f, 0.33f, 0.92f, 1};
    Rgba headerBottom{0.33f, 0.24f, 0.80f, 1};
    Rgba field{0.95f, 0.94f, 1.00f, 1};
    Rgba fieldBorder{0.78f, 0.74f, 0.95f, 1};
    Rgba track{0.88f, 0.86f, 0.97f, 1};
    Rgba overlay{0.12f, 0.08f, 0.30f, 0.25f};  // behind an open dropdown list

    // Text
    Rgba text{0.20f, 0.17f, 0.36f, 1};
    Rgba textMuted{0.50f, 0.47f, 0.66f, 1};
    Rgba textOnColor{1, 1, 1, 1};
    Rgba textShadow{0.10f, 0.05f, 0.25f, 0.35f};

    // Buttons
    ButtonColors primary{
        {{1.00f, 0.76f, 0.22f, 1}, {1.00f, 0.55f, 0.16f, 1}}, {0.86f, 0.40f, 0.10f, 1}, {1, 1, 1, 1}};
    ButtonColors secondary{
        {{0.40f, 0.75f, 1.00f, 1}, {0.22f, 0.55f, 0.98f, 1}}, {0.14f, 0.40f, 0.82f, 1}, {1, 1, 1, 1}};
    ButtonColors success{
        {{0.45f, 0.88f, 0.45f, 1}, {0.24f, 0.74f, 0.36f, 1}}, {0.15f, 0.56f, 0.26f, 1}, {1, 1, 1, 1}};
    ButtonColors danger{
        {{1.00f, 0.50f, 0.55f, 1}, {0.93f, 0.28f, 0.40f, 1}}, {0.74f, 0.17f, 0.30f, 1}, {1, 1, 1, 1}};
    ButtonColors neutral{{{1.00f, 1.00f, 1.00f, 1}, {0.93f, 0.92f, 0.99f, 1}},
                         {0.78f, 0.75f, 0.92f, 1},
                         {0.20f, 0.17f, 0.36f, 1}};
    Rgba accent{0.42f, 0.33f, 0.92f, 1};  // check marks, slider fills, selection

    // Shape and size
    float cornerRadius = 40;
    float smallCornerRadius = 24;
    float lipHeight = 10;
    float touchTarget = 130;  // the smallest side of anything pressable
    float padding = 40;
    float spacing = 28;

    // Type
    float titleSize = 76;
    float headingSize = 54;
    float bodySize = 42;
    float smallSize = 34;
    float buttonTextSize = 46;

    static UiTheme& Current();
};

}  // namespace Engine::UI
