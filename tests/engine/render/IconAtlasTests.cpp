// The procedural icon atlas: every icon is there, drawn, kept apart from its neighbours, and stored
// premultiplied.
#include <gtest/gtest.h>

#include "engine/render/IconAtlas.h"

namespace Engine {
namespace {

// Checks the drawn atlas against the places the atlas reports for its icons. The atlas is drawn
// once, on first use, into an image that the tests share and only read. They ask the current atlas
// for an icon's rectangle by name and look at those pixels, or compare the rectangles themselves.
const char* const Icons[] = {"coin",    "bomb",  "reshuffle", "lock", "check",  "hand",  "box",
                             "rainbow", "arrow", "gear",      "star", "circle", "white", "softcircle"};

// Counts of the pixels in one icon's rectangle: those with alpha above 128, and all of them.
struct Coverage {
    int opaque = 0;
    int total = 0;
};

// The atlas's pixels, drawn once for all the tests.
const Image& Pixels() {
    static const Image pixels = IconAtlas::Current().Draw();
    return pixels;
}

Coverage CoverageOf(const IconAtlas& atlas, const std::string& name) {
    const PixelRect r = atlas.PixelRectOf(name);
    Coverage c;
    // Right and bottom are exclusive. The total grows in the loop's step, and the comparison adds
    // 1 or 0.
    for (int y = int(r.y); y < int(r.Bottom()); ++y)
        for (int x = int(r.x); x < int(r.Right()); ++x, ++c.total) c.opaque += Pixels().At(x, y).a > 128;
    return c;
}

TEST(IconAtlas, EveryIconIsDrawnWithinItsCell) {
    const IconAtlas& atlas = IconAtlas::Current();
    for (const char* name : Icons) {
        SCOPED_TRACE(name);
        const auto sprite = atlas.Find(name);
        ASSERT_TRUE(sprite.has_value());
        EXPECT_EQ(sprite->texture, IconAtlasTexture);
        EXPECT_GE(sprite->uv.x, 0.0f);
        EXPECT_LE(sprite->uv.z, 1.0f);
        // The uv holds one corner in x and y and the opposite one in z and w; strict comparison
        // rejects an empty or flipped sprite.
        EXPECT_LT(sprite->uv.x, sprite->uv.z);
        EXPECT_LT(sprite->uv.y, sprite->uv.w);
        const Coverage c = CoverageOf(atlas, name);
        // The soft circle is exempt because its alpha fades towards the edge. For the others, a
        // 60x60 rectangle would need more than 600 opaque pixels.
        if (std::string(name) != "softcircle") {
            EXPECT_GT(c.opaque, c.total / 6) << "icon looks empty";
        }
        // White fills its whole rectangle, corner included, so it cannot meet this check.
        if (std::string(name) != "white") {
            const PixelRect r = atlas.PixelRectOf(name);
            EXPECT_EQ(Pixels().At(int(r.x), int(r.y)).a, 0) << "icon touches its corner";
        }
    }
}

TEST(IconAtlas, CellsDoNotOverlap) {
    const IconAtlas& atlas = IconAtlas::Current();
    for (std::size_t i = 0; i < std::size(Icons); ++i) {
        for (std::size_t j = i + 1; j < std::size(Icons); ++j) {
            const PixelRect a = atlas.PixelRectOf(Icons[i]), b = atlas.PixelRectOf(Icons[j]);
            // Touching cells count as apart: if one ends at 64 and the next starts at 64, they
            // share no pixel.
            const bool apart = a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
            EXPECT_TRUE(apart) << Icons[i] << " overlaps " << Icons[j];
        }
    }
}

TEST(IconAtlas, PixelsArePremultiplied) {
    const Image& image = Pixels();
    // Four bytes make a pixel, alpha last. Premultiplied colour cannot exceed alpha:
    // half-transparent white is 128, 128, 128, 128.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const auto a = image.pixels[i + 3];
        ASSERT_LE(image.pixels[i], a);
        ASSERT_LE(image.pixels[i + 1], a);
        ASSERT_LE(image.pixels[i + 2], a);
    }
}

TEST(IconAtlas, SoftCircleFadesFromItsCentreAndWhiteIsWhite) {
    const IconAtlas& atlas = IconAtlas::Current();
    const PixelRect soft = atlas.PixelRectOf("softcircle");
    const auto centre = Pixels().At(int(soft.Center().x), int(soft.Center().y));
    // A quarter of the width is half the radius: in a 64-pixel cell the samples lie at 32, 48 and
    // 63.
    const auto halfway = Pixels().At(int(soft.Center().x + soft.width / 4), int(soft.Center().y));
    const auto edge = Pixels().At(int(soft.Right() - 1), int(soft.Center().y));
    EXPECT_GT(centre.a, 240);
    EXPECT_GT(centre.a, halfway.a);
    EXPECT_GT(halfway.a, edge.a);
    EXPECT_EQ(edge.a, 0);
    const PixelRect white = atlas.PixelRectOf("white");
    for (int y = int(white.y); y < int(white.Bottom()); y += 7)
        for (int x = int(white.x); x < int(white.Right()); x += 7)
            EXPECT_EQ(Pixels().At(x, y), glm::u8vec4(255));
}

TEST(IconAtlas, UnknownNamesFallBackToWhite) {
    const IconAtlas& atlas = IconAtlas::Current();
    EXPECT_FALSE(atlas.Find("no-such-icon").has_value());
    // Find reports an unknown name, while Get still hands back a sprite that can be drawn.
    EXPECT_EQ(atlas.Get("no-such-icon"), *atlas.Find("white"));
}

}  // namespace
}  // namespace Engine
