// Draws the icons. Each icon is a stack of filled shapes given as signed distance functions in a
// -1..1 square (y up); coverage comes from the distance, so edges are anti-aliased at any cell size.
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {
namespace {

using glm::vec2;
using glm::vec4;
using Sdf = std::function<float(vec2)>;
constexpr float Pi = 3.14159265358979f;

// Negative inside, zero on the rim, positive outside, in cell units. The other shape functions
// keep the same sign, which lets callers combine them: std::min joins shapes, std::max intersects
// them, and subtracting a constant grows one.
float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` is the full half-extent with the rounding included, so r must not exceed either half
// side. The box is shrunk by r, measured, and then grown back by r.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    // The first term is the distance outside the shrunken box and the second the negative depth
    // inside it; one of them is zero at any point.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke of half-width r with round ends. The points a and b must differ, because their squared
// distance is the divisor below.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the stroke, clamped to 0..1 so that points beyond an end
    // measure to that end, which makes the caps round.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Signed distance to a closed outline, which may be concave and wound either way. It needs at
// least one vertex, and neighbouring vertices must differ because each edge's squared length is a
// divisor.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last vertex, so the closing edge is covered too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Tells whether a horizontal ray from p crosses this edge. Each crossing flips the sign,
        // so an odd number of them leaves p inside and the result negative.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // Distances stay squared in the loop, so one square root is enough.
    return s * std::sqrt(d);
}

// Gives points * 2 vertices, alternating tip and notch and starting with a tip straight up when
// rotation is 0. Five points make ten vertices 36 degrees apart.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner, int points, float rotation = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation + Pi * 0.5f + static_cast<float>(i) * Pi / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

// Turns p counter-clockwise, as y points up.
vec2 Rotate(vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Splits 0xRRGGBB into 0..1 channels: 0xFFD84A becomes 255, 216 and 74, each over 255. The colour
// is not multiplied by alpha here; the fills do that.
vec4 Rgb(int hex, float a = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, a};
}

// Paints shapes into one cell of the atlas.
class Cell {
public:
    // Keeps a reference, so the image must outlive the cell. The drawing loops stay within size by
    // size pixels from (x0, y0), which cuts off a shape reaching past the square.
    Cell(Image& image, int x0, int y0, int size) : image_(image), x0_(x0), y0_(y0), size_(size) {}

    // Width of a pixel in shape units, since the square is 2 wide. At the 116 pixels an icon gets,
    // this is about 0.017.
    float PixelSize() const { return 2.0f / static_cast<float>(size_); }

    // Fills the shape with a vertical gradient (top colour at y = 1, bottom at y = -1).
    void Fill(const Sdf& sdf, vec4 top, vec4 bottom) {
        const float px = PixelSize();
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                // Samples the pixel's centre. Rows run downwards while y points up, hence the
                // flipped sign.
                const vec2 p{(x + 0.5f) * px - 1.0f, 1.0f - (y + 0.5f) * px};
                // Turns distance into a ramp one pixel wide: 0.5 on the edge, 1 from half a pixel
                // inside, 0 from half a pixel outside. A function whose values are not true
                // distances would make the edge softer or harder.
                const float coverage = std::clamp(0.5f - sdf(p) / px, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                const vec4 straight = glm::mix(bottom, top, p.y * 0.5f + 0.5f);
                // Multiplies colour by alpha and coverage together, because Blend expects
                // premultiplied input.
                Blend(x, y, vec4(vec2(straight), straight.z, 1.0f) * straight.a * coverage);
            }
        }
    }
    void Fill(const Sdf& sdf, vec4 colour) { Fill(sdf, colour, colour); }

    // An outlined shape: the outline colour grown by `outline`, then the gradient body.
    void Outlined(const Sdf& sdf, vec4 top, vec4 bottom, vec4 outlineColour, float outline = 0.07f) {
        // The larger outline goes first and the body covers its middle, leaving a border `outline`
        // wide. The other way round, the outline would hide the body.
        Fill([&](vec2 p) { return sdf(p) - outline; }, outlineColour);
        Fill(sdf, top, bottom);
    }

    // Per-pixel alpha from a function of the point (soft shapes).
    void FillAlpha(const std::function<float(vec2)>& alpha, vec4 colour) {
        // Unlike Fill, the function's value is used directly as opacity, with no edge ramp, so the
        // function itself has to fade out.
        const float px = PixelSize();
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const vec2 p{(x + 0.5f) * px - 1.0f, 1.0f - (y + 0.5f) * px};
                const float a = std::clamp(alpha(p), 0.0f, 1.0f) * colour.a;
                if (a > 0.0f) Blend(x, y, vec4(colour.x * a, colour.y * a, colour.z * a, a));
            }
        }
    }

private:
    // Puts premultiplied src over what the cell already holds. Later shapes therefore cover
    // earlier ones, and the order of calls in each icon matters.
    void Blend(int x, int y, vec4 src) {
        const glm::u8vec4 d = image_.At(x0_ + x, y0_ + y);
        const vec4 dst = vec4(d) / 255.0f;
        const vec4 out = src + dst * (1.0f - src.a);
        // Adding 0.5 rounds to the nearest byte, as the conversion alone would drop the fraction.
        image_.Set(x0_ + x, y0_ + y, glm::u8vec4(glm::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f));
    }

    Image& image_;
    int x0_, y0_, size_;
};

const vec4 Ink = Rgb(0x3B2F5C);  // the soft dark outline shared by the icons
const vec4 White{1.0f};

void DrawCoin(Cell& c) {
    c.Outlined([](vec2 p) { return Circle(p, {0, 0}, 0.86f); }, Rgb(0xFFD84A), Rgb(0xF2A516), Ink);
    // The absolute value of a distance turns a filled shape into a line along its edge: here a
    // band from radius 0.615 to 0.705.
    c.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0}, 0.66f)) - 0.045f; }, Rgb(0xD98A0B));
    c.Fill(
        [](vec2 p) {
            return Polygon(p, StarPoints({0, -0.02f}, 0.42f, 0.19f, 5)) - 0.03f;
        },
        Rgb(0xFFF3B0), Rgb(0xFFD24A));
    c.Fill([](vec2 p) { return Segment(p, {-0.52f, 0.3f}, {-0.3f, 0.58f}, 0.07f); }, vec4(1, 1, 1, 0.75f));
}

void DrawBomb(Cell& c) {
    // The neck comes before the body, which overlaps its lower end.
    c.Outlined(
        [](vec2 p) {
            return RoundBox(p, {0.22f, 0.52f}, {0.2f, 0.14f}, 0.05f);
        },
        Rgb(0x8C92B8), Rgb(0x5E6490), Ink);
    c.Fill([](vec2 p) { return Segment(p, {0.3f, 0.66f}, {0.52f, 0.84f}, 0.05f); }, Rgb(0xC08A4A));
    c.Outlined([](vec2 p) { return Circle(p, {-0.08f, -0.14f}, 0.7f); }, Rgb(0x55608F), Rgb(0x2B2F52), Ink);
    c.Fill([](vec2 p) { return Circle(p, {-0.32f, 0.12f}, 0.16f); }, vec4(1, 1, 1, 0.55f));
    c.Fill(
        [](vec2 p) {
            return Polygon(p, StarPoints({0.6f, 0.86f}, 0.2f, 0.08f, 4, 0.3f));
        },
        Rgb(0xFFE45C), Rgb(0xFF8A2B));
}

// A circular arrow: an arc of the ring from a0 to a1 (radians, counter-clockwise) with a head at a1.
void CircularArrow(Cell& c, float a0, float a1, vec4 top, vec4 bottom) {
    // r is the radius of the arc's middle line and t half its thickness.
    const float r = 0.58f, t = 0.13f;
    auto arc = [=](vec2 p) {
        // atan2 gives -pi..pi, so whole turns are added until the angle is at least a0. With a0 =
        // 3.49 and a1 = 5.69, an angle of -1 becomes 5.28 and lies on the arc. This needs a1 above
        // a0 by less than a full turn.
        float a = std::atan2(p.y, p.x);
        while (a < a0) a += 2 * Pi;
        const float ring = std::abs(glm::length(p) - r) - t;
        if (a <= a1) return ring;
        // Outside the arc: distance to the nearer cap.
        const vec2 e0 = vec2(std::cos(a0), std::sin(a0)) * r, e1 = vec2(std::cos(a1), std::sin(a1)) * r;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - t;
    };
    const vec2 tip = vec2(std::cos(a1), std::sin(a1)) * r;
    const vec2 tangent = vec2(-std::sin(a1), std::cos(a1));
    const vec2 normal = vec2(std::cos(a1), std::sin(a1));
    // The head's base spans the ring at a1, and its point lies 0.34 ahead in the counter-clockwise
    // direction.
    const std::vector<vec2> head = {tip + normal * 0.3f, tip + tangent * 0.34f, tip - normal * 0.3f};
    // Arc and head are joined before outlining, so no outline runs between them.
    auto shape = [=](vec2 p) { return std::min(arc(p), Polygon(p, head) - 0.03f); };
    c.Outlined(shape, top, bottom, Ink);
}

void DrawReshuffle(Cell& c) {
    CircularArrow(c, 0.35f, 2.55f, Rgb(0x7EE08A), Rgb(0x34B45A));
    // The same arrow half a turn on. Each arc covers 2.2 radians, which leaves about 0.94 before
    // the next one for the head.
    CircularArrow(c, 0.35f + Pi, 2.55f + Pi, Rgb(0x6FC9FF), Rgb(0x2F8FE0));
}

void DrawLock(Cell& c) {
    // The std::max keeps only the part of the ring above y = 0.05. The cut ends are hidden by the
    // body drawn later, whose top is at 0.14.
    c.Fill([](vec2 p) { return std::max(std::abs(Circle(p, {0, 0.18f}, 0.4f)) - 0.2f, -p.y + 0.05f); }, Ink);
    c.Fill(
        [](vec2 p) {
            return std::max(std::abs(Circle(p, {0, 0.18f}, 0.4f)) - 0.12f, -p.y + 0.05f);
        },
        Rgb(0xD6DAEA), Rgb(0x9EA6C4));
    c.Outlined(
        [](vec2 p) {
            return RoundBox(p, {0, -0.34f}, {0.62f, 0.48f}, 0.16f);
        },
        Rgb(0xFFCF4D), Rgb(0xF29A1E), Ink);
    c.Fill(
        [](vec2 p) {
            return std::min(Circle(p, {0, -0.24f}, 0.13f), Segment(p, {0, -0.3f}, {0, -0.56f}, 0.06f));
        },
        Ink);
}

void DrawCheck(Cell& c) {
    // The two strokes share the corner point and form one shape, so the outline goes around the
    // whole tick.
    auto shape = [](vec2 p) {
        return std::min(Segment(p, {-0.58f, 0.02f}, {-0.18f, -0.4f}, 0.15f),
                        Segment(p, {-0.18f, -0.4f}, {0.6f, 0.5f}, 0.15f));
    };
    c.Outlined(shape, Rgb(0x8BF08F), Rgb(0x2DBA55), Ink, 0.08f);
}

void DrawHand(Cell& c) {
    // A pointing glove: the index finger points up, the other fingers curl over the palm.
    auto palm = [](vec2 p) { return RoundBox(p, {0.06f, -0.42f}, {0.42f, 0.36f}, 0.22f); };
    auto finger = [](vec2 p) { return Segment(p, {-0.16f, -0.2f}, {-0.16f, 0.66f}, 0.15f); };
    auto thumb = [](vec2 p) { return Segment(p, {-0.36f, -0.42f}, {-0.62f, -0.06f}, 0.13f); };
    auto curled = [](vec2 p) {
        return std::min({Segment(p, {0.1f, -0.12f}, {0.12f, -0.02f}, 0.12f),
                         Segment(p, {0.3f, -0.16f}, {0.32f, -0.08f}, 0.11f),
                         Segment(p, {0.46f, -0.26f}, {0.48f, -0.2f}, 0.1f)});
    };
    // One union of all the parts, so the ink surrounds the hand without marking the joints between
    // fingers and palm.
    auto all = [=](vec2 p) { return std::min({palm(p), finger(p), thumb(p), curled(p)}); };
    c.Fill([=](vec2 p) { return all(p) - 0.07f; }, Ink);
    c.Fill(all, White, Rgb(0xDCE0F0));
    c.Fill([](vec2 p) { return Segment(p, {0.12f, -0.2f}, {0.5f, -0.3f}, 0.012f); }, Rgb(0xA8AECB));
    // The cuff is last, as it covers the ink under the palm, whose lower edge is at y = -0.78.
    c.Fill(
        [](vec2 p) {
            return RoundBox(p, {0.06f, -0.86f}, {0.36f, 0.08f}, 0.04f);
        },
        Rgb(0x8FA3FF), Rgb(0x6A7FE8));
}

void DrawBox(Cell& c) {
    c.Outlined(
        [](vec2 p) {
            return RoundBox(p, {0, -0.06f}, {0.76f, 0.7f}, 0.12f);
        },
        Rgb(0xE9B06E), Rgb(0xC9844A), Ink);
    c.Fill(
        [](vec2 p) {
            return std::abs(RoundBox(p, {0, -0.06f}, {0.56f, 0.5f}, 0.04f)) - 0.035f;
        },
        Rgb(0xA8653A));
    for (float y : {-0.34f, 0.22f})
        c.Fill([=](vec2 p) { return Segment(p, {-0.52f, y}, {0.52f, y}, 0.02f); }, Rgb(0xB87443));
    c.Fill([](vec2 p) { return RoundBox(p, {0, 0.64f}, {0.2f, 0.12f}, 0.03f); }, Rgb(0xF7E2B8));
}

void DrawRainbow(Cell& c) {
    const vec4 bands[5] = {Rgb(0xFF6B6B), Rgb(0xFFB347), Rgb(0xFFE15C), Rgb(0x7EDB7E), Rgb(0x6FB7FF)};
    // Cuts a shape off below y = -0.3, the height of the arcs' common centre.
    auto upper = [](vec2 p, float d) { return std::max(d, -(p.y + 0.3f)); };
    c.Fill([=](vec2 p) { return upper(p, std::abs(Circle(p, {0, -0.3f}, 0.6f)) - 0.36f) - 0.07f; }, Ink);
    for (int i = 0; i < 5; ++i) {
        // Outer radius of the band, which is 0.14 wide: the first runs from 0.9 to 0.76 and the
        // next starts at 0.76, so neighbours meet without a gap.
        const float r = 0.9f - 0.14f * static_cast<float>(i);
        c.Fill(
            [=](vec2 p) {
                return upper(p, std::abs(Circle(p, {0, -0.3f}, r - 0.07f)) - 0.07f);
            },
            bands[i]);
    }
    // The clouds are drawn last so that they lie over the feet of the arcs.
    c.Fill(
        [](vec2 p) {
            return std::min({Circle(p, {-0.7f, -0.36f}, 0.2f), Circle(p, {-0.46f, -0.4f}, 0.16f),
                             Circle(p, {0.7f, -0.36f}, 0.2f), Circle(p, {0.46f, -0.4f}, 0.16f)});
        },
        White, Rgb(0xE4E8F7));
}

void DrawArrow(Cell& c) {
    const std::vector<vec2> points = {{-0.7f, 0.2f},  {0.1f, 0.2f},  {0.1f, 0.52f}, {0.74f, 0.0f},
                                      {0.1f, -0.52f}, {0.1f, -0.2f}, {-0.7f, -0.2f}};
    c.Outlined([=](vec2 p) { return Polygon(p, points) - 0.06f; }, Rgb(0x9FD8FF), Rgb(0x3F9BF0), Ink);
}

void DrawGear(Cell& c) {
    auto gear = [](vec2 p) {
        float d = Circle(p, {0, 0}, 0.56f);
        for (int i = 0; i < 8; ++i) {
            // Turning the point backwards by i * 45 degrees places the same upright tooth at that
            // angle forwards. The teeth start at 0.48, inside the 0.56 disc, so they join it.
            const vec2 q = Rotate(p, -static_cast<float>(i) * Pi / 4.0f);
            d = std::min(d, RoundBox(q, {0.0f, 0.64f}, {0.14f, 0.16f}, 0.05f));
        }
        // Intersecting with the negated circle cuts out the centre hole.
        return std::max(d, -Circle(p, {0, 0}, 0.22f));
    };
    c.Outlined(gear, Rgb(0xC9D3E8), Rgb(0x8E9AB8), Ink);
}

void DrawStar(Cell& c) {
    const auto points = StarPoints({0, -0.04f}, 0.86f, 0.42f, 5);
    c.Outlined([=](vec2 p) { return Polygon(p, points) - 0.06f; }, Rgb(0xFFE86A), Rgb(0xFFAE1F), Ink);
    c.Fill([](vec2 p) { return Segment(p, {-0.2f, 0.36f}, {-0.08f, 0.5f}, 0.05f); }, vec4(1, 1, 1, 0.7f));
}

void DrawCircle(Cell& c) {
    // A radius of 0.98 leaves room for the soft edge to end before the side of the square.
    c.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.98f); }, White);
}

void DrawSoftCircle(Cell& c) {
    c.FillAlpha(
        [](vec2 p) {
            const float r = glm::length(p);
            // At r = 0.97 the exponential is still about 0.09, which would show as a rim; this
            // factor falls from 1 at 0.7 to 0 at 0.97.
            const float edge = 1.0f - std::clamp((r - 0.7f) / 0.27f, 0.0f, 1.0f);  // zero before the rim
            return std::exp(-r * r * 2.6f) * edge;
        },
        White);
}

// A block seen from above in its colour with its shape mark: the goal pictures of the five block
// colours, matching the marks the blocks carry on the board.
enum class Mark { Circle, Triangle, Square, Star, Diamond };

// top and bottom are 0xRRGGBB values. The body is painted first and the slightly transparent mark
// over it, so a little of the block's colour shows through.
void DrawBlockGoal(Cell& c, int top, int bottom, Mark mark) {
    c.Outlined([](vec2 p) { return RoundBox(p, {0, 0}, {0.78f, 0.78f}, 0.26f); }, Rgb(top), Rgb(bottom), Ink);
    const vec4 markColour{1.0f, 1.0f, 1.0f, 0.92f};
    switch (mark) {
        case Mark::Circle:
            c.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.34f); }, markColour);
            break;
        case Mark::Triangle: {
            const std::vector<vec2> v = {{0, 0.4f}, {-0.4f, -0.3f}, {0.4f, -0.3f}};
            c.Fill([=](vec2 p) { return Polygon(p, v) - 0.04f; }, markColour);
            break;
        }
        case Mark::Square:
            c.Fill([](vec2 p) { return RoundBox(p, {0, 0}, {0.3f, 0.3f}, 0.06f); }, markColour);
            break;
        case Mark::Star: {
            const auto v = StarPoints({0, -0.02f}, 0.44f, 0.2f, 5);
            c.Fill([=](vec2 p) { return Polygon(p, v) - 0.02f; }, markColour);
            break;
        }
        case Mark::Diamond: {
            const std::vector<vec2> v = {{0, 0.42f}, {-0.32f, 0}, {0, -0.42f}, {0.32f, 0}};
            c.Fill([=](vec2 p) { return Polygon(p, v) - 0.03f; }, markColour);
            break;
        }
    }
}

// This and the next four fix a colour pair and a mark, because the table holds plain functions
// that take only a Cell.
void DrawGoalBlue(Cell& c) {
    DrawBlockGoal(c, 0x6FB0FF, 0x2F6FE0, Mark::Circle);
}
void DrawGoalGreen(Cell& c) {
    DrawBlockGoal(c, 0x7FE39A, 0x2FAE56, Mark::Triangle);
}
void DrawGoalRed(Cell& c) {
    DrawBlockGoal(c, 0xFF8A8C, 0xE0393F, Mark::Square);
}
void DrawGoalYellow(Cell& c) {
    DrawBlockGoal(c, 0xFFE680, 0xF2B51E, Mark::Star);
}
void DrawGoalPurple(Cell& c) {
    DrawBlockGoal(c, 0xC9A2FF, 0x8A4FE0, Mark::Diamond);
}

// The icons in atlas order, with the function that draws each (none: the plain white cell).
struct Entry {
    const char* name;
    void (*draw)(Cell&);
};
// The index decides the cell, so reordering moves icons in the atlas. "white" has to stay, as Get
// falls back on it without checking.
const Entry Entries[] = {{"coin", DrawCoin},
                         {"bomb", DrawBomb},
                         {"reshuffle", DrawReshuffle},
                         {"lock", DrawLock},
                         {"check", DrawCheck},
                         {"hand", DrawHand},
                         {"box", DrawBox},
                         {"rainbow", DrawRainbow},
                         {"arrow", DrawArrow},
                         {"gear", DrawGear},
                         {"star", DrawStar},
                         {"circle", DrawCircle},
                         {"softcircle", DrawSoftCircle},
                         {"goal_blue", DrawGoalBlue},
                         {"goal_green", DrawGoalGreen},
                         {"goal_red", DrawGoalRed},
                         {"goal_yellow", DrawGoalYellow},
                         {"goal_purple", DrawGoalPurple},
                         {"white", nullptr}};
constexpr int Count = static_cast<int>(std::size(Entries));

// Top-left pixel of cell i, filled row by row: entry 6 is in column 2, row 1, at (256, 128).
glm::ivec2 CellCorner(int i) {
    return glm::ivec2(i % IconAtlas::Columns, i / IconAtlas::Columns) * IconAtlas::CellSize;
}

}  // namespace

IconAtlas::IconAtlas() {
    // Rounds up so that a part-filled last row gets its space: 19 entries in 4 columns need 5
    // rows, a 512 x 640 atlas.
    const int rows = (Count + Columns - 1) / Columns;
    width_ = Columns * CellSize;
    height_ = rows * CellSize;
    const int inner = CellSize - 2 * CellMargin;
    for (int i = 0; i < Count; ++i) {
        const glm::ivec2 c = CellCorner(i);
        names_.push_back(Entries[i].name);
        // Leaves the margin out, so "coin" is at (6, 6) and 116 wide. names_ and rects_ must stay
        // in step, since lookups use one index for both.
        rects_.push_back({float(c.x + CellMargin), float(c.y + CellMargin), float(inner), float(inner)});
    }
}

Image IconAtlas::Draw() const {
    Image image(width_, height_);
    // Must agree with the constructor's inner size and offsets, or the stored rectangles would no
    // longer frame the drawn icons.
    const int inner = CellSize - 2 * CellMargin;
    for (int i = 0; i < Count; ++i) {
        const glm::ivec2 c = CellCorner(i);
        if (Entries[i].draw != nullptr) {
            Cell cell(image, c.x + CellMargin, c.y + CellMargin, inner);
            Entries[i].draw(cell);
        } else {
            // The whole cell is white so that filtering at any mip level stays white.
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x) image.Set(c.x + x, c.y + y, {255, 255, 255, 255});
        }
    }
    return image;
}

const IconAtlas& IconAtlas::Current() {
    // Built on the first call and shared from then on. It holds only names and places, no pixels.
    static const IconAtlas atlas;
    return atlas;
}

std::optional<Sprite> IconAtlas::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != name) continue;
        const PixelRect& r = rects_[i];
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        // Scales the pixel rectangle to 0..1 texture coordinates, left, top, right, bottom; for
        // "coin" the left is 6 / 512. The last pair is the size in pixels.
        return Sprite{
            IconAtlasTexture, {r.x / w, r.y / h, r.Right() / w, r.Bottom() / h}, {r.width, r.height}};
    }
    return std::nullopt;
}

Sprite IconAtlas::Get(std::string_view name) const {
    auto sprite = Find(name);
    return sprite ? *sprite : *Find("white");
}

// Result is in atlas pixels without the margin; an unknown name gives a default rectangle rather
// than the white one Get falls back on.
PixelRect IconAtlas::PixelRectOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return rects_[i];
    }
    return {};
}

}  // namespace Engine
