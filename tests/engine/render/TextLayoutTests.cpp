// Fonts and text layout without GL: finding a font, measuring, wrapping and placing glyphs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Checks how fonts are found and loaded, and how text is measured, wrapped and placed, all without
// drawing. Most measuring tests compare results with each other instead of fixed numbers, so they
// do not depend on one font's exact widths. Tests that need files work in temporary folders
// emptied beforehand, so leftovers of an earlier run cannot change the result. The layout tests
// use the faces of the current font library, and the cache test loads its own face repeatedly from
// one font file and one cache folder.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FontSearch, ReportsWhereItLookedWhenThereIsNoFont) {
    const fs::path dir = FreshDir("fonts-empty");
    std::string searched;
    // The arguments are the bold flag, the files to try first, the folders to search after them,
    // and an optional text that receives the places tried.
    EXPECT_EQ(FontLibrary::FindFontFile(false, {(dir / "Missing.ttf").string()}, {dir.string()}, &searched),
              "");
    EXPECT_NE(searched.find("Missing.ttf"), std::string::npos);
    EXPECT_NE(searched.find(dir.string()), std::string::npos);
}

TEST(FontSearch, FallsBackToAnyTtfAndPrefersBoldFacesForBold) {
    // The search has to find a real font on the machine, which is then copied.
    const std::string system = FontLibrary::FindSystemFontFile(false);
    ASSERT_FALSE(system.empty()) << "no system font; install fonts-dejavu-core";
    const fs::path dir = FreshDir("fonts-fallback");
    fs::create_directories(dir / "nested");
    // Both copies hold the same bytes, so only the file name can tell the bold face from the plain
    // one. The extra folder level shows that the search goes into subfolders.
    fs::copy_file(system, dir / "nested" / "PlainSans.ttf");
    fs::copy_file(system, dir / "nested" / "PlainSans-Bold.ttf");
    std::ofstream(dir / "notes.txt") << "not a font";
    // The preferred file does not exist, so the search falls through to the folder.
    EXPECT_EQ(FontLibrary::FindFontFile(false, {"/no/such.ttf"}, {dir.string()}),
              (dir / "nested" / "PlainSans.ttf").string());
    EXPECT_EQ(FontLibrary::FindFontFile(true, {}, {dir.string()}),
              (dir / "nested" / "PlainSans-Bold.ttf").string());
}

TEST(FontFace, LoadFailsWithAClearErrorForAFileThatIsNotAFont) {
    const fs::path file = FreshDir("fonts-bad") / "Broken.ttf";
    std::ofstream(file) << "definitely not TrueType";
    std::string error;
    EXPECT_EQ(FontFace::Load(file.string(), error), nullptr);
    // The message must name the file that failed.
    EXPECT_NE(error.find("Broken.ttf"), std::string::npos);
}

TEST(MeasureText, ScalesWithSizeAndCountsLines) {
    EXPECT_EQ(MeasureText("", 32).width, 0.0f);
    // Empty text has no height at all, not that of one line.
    EXPECT_EQ(MeasureText("", 32).height, 0.0f);
    const TextSize small = MeasureText("Level 12", 20);
    const TextSize large = MeasureText("Level 12", 80);
    EXPECT_GT(small.width, 0.0f);
    // Size 80 is four times size 20, and the width must grow by the same factor.
    EXPECT_NEAR(large.width / small.width, 4.0f, 0.01f);
    EXPECT_NEAR(small.height, LineHeight(20), 1e-4f);
    const TextSize twoLines = MeasureText("Level\n12", 20);
    EXPECT_NEAR(twoLines.height, 2 * LineHeight(20), 1e-4f);
    // The width of several lines is that of the widest one, here shorter than the whole text on
    // one line.
    EXPECT_LT(twoLines.width, small.width);
    EXPECT_GT(MeasureText("Level 12", 40, true).width, MeasureText("Level 12", 40, false).width);
}

TEST(MeasureText, DecodesUtf8SoAccentedLettersAreRealGlyphs) {
    const FontFace& face = FontLibrary::Current().Face(false);
    EXPECT_TRUE(face.HasGlyph(U'é'));
    EXPECT_TRUE(face.HasGlyph(U'€'));
    // The bytes C3 A9 form é and E2 82 AC form €, so nine bytes decode to six characters.
    EXPECT_EQ(DecodeUtf8("caf\xC3\xA9 \xE2\x82\xAC"), U"café €");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");  // truncated sequence
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The byte FF never occurs in UTF-8; it becomes one replacement character and the b after
    // it survives.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFDb");
    // The widths would be equal if é were measured as a question mark.
    EXPECT_NE(MeasureText("\xC3\xA9", 40).width, MeasureText("?", 40).width);
}

TEST(WrapText, KeepsEveryLineWithinTheWidthAndEveryWord) {
    const std::string text = "Drag a stack onto the board and watch it unfold over its neighbours";
    for (float width : {170.0f, 230.0f, 300.0f}) {  // all wider than the longest word
        SCOPED_TRACE(width);
        const auto lines = WrapText(text, 28, false, width);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(MeasureText(line, 28).width, width + 0.01f) << line;
            EXPECT_FALSE(line.empty());
            // The space at a break belongs to neither line, so joining the lines with single
            // spaces must restore the text.
            EXPECT_NE(line.back(), ' ');
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);
    }
    EXPECT_EQ(WrapText(text, 28, false, 100000.0f).size(), 1u);
}

TEST(WrapText, BreaksWordsLongerThanTheLineAndKeepsNewlines) {
    // The word is wider than 80, so it has to break inside. The lines are joined with nothing
    // between them, which shows that no hyphen is added and no letter lost.
    const auto lines = WrapText("Supercalifragilistic", 30, false, 80.0f);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(MeasureText(line, 30).width, 80.01f);
        joined += line;
    }
    EXPECT_EQ(joined, "Supercalifragilistic");
    // The width has ample room for both words, so only the newline can cause the break.
    EXPECT_EQ(WrapText("one\ntwo", 30, false, 1000.0f), (std::vector<std::string>{"one", "two"}));
}

TEST(LayoutText, AlignsLinesInsideTheRectAndKeepsRunIndices) {
    const FontFace& face = FontLibrary::Current().Face(false);
    const std::vector<TextRun> runs = {{"18 ", {1, 1, 1, 1}}, {"moves", {1, 0, 0, 1}}};
    const PixelRect rect{100, 50, 400, 120};
    // Lays out the same runs with the given alignment and returns the layout with the left edge of
    // its first glyph. Wrapping is off, so there is a single line.
    auto firstX = [&](TextAlign align, VerticalAlign valign) {
        const TextLayout l = LayoutText(face, runs, rect, {32, align, valign, false, 1.0f});
        return std::pair<TextLayout, float>(l, l.glyphs.front().quad.x);
    };
    const auto [left, leftX] = firstX(TextAlign::Left, VerticalAlign::Top);
    const auto [right, rightX] = firstX(TextAlign::Right, VerticalAlign::Top);
    const auto [centre, centreX] = firstX(TextAlign::Center, VerticalAlign::Middle);
    const float slack = rect.width - left.lineWidths[0];
    EXPECT_NEAR(rightX - leftX, slack, 1e-3f);
    EXPECT_NEAR(centreX - leftX, slack / 2, 1e-3f);
    EXPECT_NEAR(leftX, rect.x, 6.0f);  // only the glyph's bearing and padding
    // Middle: the line box is centred vertically.
    const float top = centre.glyphs.front().lineTop;
    EXPECT_NEAR(top + centre.lineHeight / 2, rect.y + rect.height / 2, 1e-3f);
    // "18" from run 0 (the space has no quad), "moves" from run 1.
    ASSERT_EQ(left.glyphs.size(), 7u);
    // Glyphs 0 and 1 are the two digits and glyph 2 is the m, because the skipped space takes no
    // place in the list.
    EXPECT_EQ(left.glyphs[1].run, 0);
    EXPECT_EQ(left.glyphs[2].run, 1);
}

TEST(LayoutText, WrapsToTheRectWidthWithTheSameLinesAsWrapText) {
    const FontFace& face = FontLibrary::Current().Face(true);
    const std::string text = "Drag a stack onto the board and watch it unfold!";
    const PixelRect rect{0, 0, 200, 300};
    const TextLayout layout =
        LayoutText(face, {{text, {1, 1, 1, 1}}}, rect, {24, TextAlign::Left, VerticalAlign::Top, true, 1.2f});
    // Size, bold face and width must match the layout above, or the two could break the text at
    // different words.
    const auto lines = WrapText(text, 24, true, 200);
    ASSERT_EQ(layout.lineWidths.size(), lines.size());
    // Line numbers start at 0, so the last glyph is on line count minus one.
    EXPECT_EQ(layout.glyphs.back().line, static_cast<int>(lines.size()) - 1);
    // The spacing factor applies between lines and not after the last: three lines of height 30
    // take 36 + 36 + 30 = 102.
    EXPECT_NEAR(layout.size.y, layout.lineHeight * 1.2f * (lines.size() - 1) + layout.lineHeight, 1e-3f);
    for (float w : layout.lineWidths) EXPECT_LE(w, 200.01f);
}

}  // namespace
}  // namespace Engine

namespace {

// A face read back from the atlas cache is the face built from the font file.
TEST(FontCache, ASecondLoadReadsTheAtlasBackAndABrokenCacheIsRebuilt) {
    const std::string font = Engine::FontLibrary::FindSystemFontFile(false);
    if (font.empty()) GTEST_SKIP() << "no system font";
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stackfold-font-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    // The folder does not exist at this point, so this load has to build the atlas, create the
    // folder and write the cache file.
    auto built = Engine::FontFace::Load(font, error, folder);
    ASSERT_TRUE(built) << error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    // The steps below change files[0], so it must be the one cache file.
    ASSERT_EQ(files.size(), 1u) << "one cache file, no temporary left behind";

    // Compares a face with the first one built: the atlas pixels and width, then the place and
    // advance of a few glyphs.
    auto expectSame = [&](const Engine::FontFace& face, const char* what) {
        EXPECT_EQ(face.AtlasPixels(), built->AtlasPixels()) << what;
        EXPECT_EQ(face.AtlasWidth(), built->AtlasWidth()) << what;
        // The loop runs over the literal's array, so its closing zero is compared as well.
        for (char32_t c : U"Ag?\u20AC") {
            EXPECT_EQ(face.Glyph(c).uv, built->Glyph(c).uv) << what;
            EXPECT_EQ(face.Glyph(c).advance, built->Glyph(c).advance) << what;
        }
    };
    auto cached = Engine::FontFace::Load(font, error, folder);
    ASSERT_TRUE(cached) << error;
    expectSame(*cached, "read from the cache");
    {
        // The atlas's last texel is the file's last byte: marked, a cached load shows the mark.
        std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
        // Opening for reading and writing keeps the contents, whereas writing alone would empty
        // the file. The position one byte before the end makes the put replace a byte without
        // changing the file's length.
        file.seekp(-1, std::ios::end);
        file.put(static_cast<char>(0x5A));
    }
    auto marked = Engine::FontFace::Load(font, error, folder);
    ASSERT_TRUE(marked) << error;
    EXPECT_EQ(marked->AtlasPixels().back(), 0x5A) << "the second load read the cache";

    // Half a file cannot hold the whole atlas. The load must still succeed, and the comparison
    // also fails if the marked texel comes back.
    std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) / 2);
    auto rebuilt = Engine::FontFace::Load(font, error, folder);
    ASSERT_TRUE(rebuilt) << error;
    expectSame(*rebuilt, "rebuilt over a cut cache file");
    // Loads once more after the rebuild, so what the rebuild left in the folder must also give the
    // same face.
    auto again = Engine::FontFace::Load(font, error, folder);
    expectSame(*again, "read from the rewritten cache");
    std::filesystem::remove_all(folder);
}

}  // namespace
