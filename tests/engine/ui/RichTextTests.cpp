// Rich-text tags as log lines use them: colours by hex or name, bold, nesting, and text that only
// looks like a tag staying as it is.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Checks how markup is split into runs of text, each with a bold flag and an optional colour, and
// how a label uses the result. The first test compares parsed runs with a table; the second goes
// through a Text component and looks at its displayed text, width and boldness.
const Rgba Red{1, 0, 0, 1};

struct ParseCase {
    const char* markup;
    std::vector<RichRun> runs;
};

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
    // The hex digits over 255: 0x33 is 51 and gives 0.2, 0x66 gives 0.4 and 0x99 gives 0.6.
    const Rgba teal{0.2f, 0.4f, 0.6f, 1};
    // A run without a colour of its own holds nullopt. Unknown tags and colour names stay in the
    // text, stray closers vanish, and an unclosed tag lasts to the end.
    const ParseCase cases[] = {
        {"plain", {{"plain", std::nullopt, false}}},
        {"<color=#336699>Log</color> started", {{"Log", teal, false}, {" started", std::nullopt, false}}},
        {"<color=red><b>Error</b> in</color> x",
         {{"Error", Red, true}, {" in", Red, false}, {" x", std::nullopt, false}}},
        {"<color=#FF000080>half</color>", {{"half", Rgba(1, 0, 0, 128 / 255.0f), false}}},
        {"<b>a<color=red>b</color>c</b>",
         {{"a", std::nullopt, true}, {"b", Red, true}, {"c", std::nullopt, true}}},
        {"<color=\"red\">q</color>", {{"q", Red, false}}},
        {"1 < 2 and <i>x</i> <color=nope>y", {{"1 < 2 and <i>x</i> <color=nope>y", std::nullopt, false}}},
        {"</b></color>stray closers", {{"stray closers", std::nullopt, false}}},
        {"<b>unclosed", {{"unclosed", std::nullopt, true}}},
    };
    for (const ParseCase& c : cases) {
        auto runs = RichText::Parse(c.markup);
        // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.markup << " run " << i;
            // Guards the reads of the expected colour below, which would be undefined on an empty
            // optional.
            ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.markup << " run " << i;
            if (runs[i].color) {
                EXPECT_NEAR(runs[i].color->r, c.runs[i].color->r, 1e-3f);
                EXPECT_NEAR(runs[i].color->g, c.runs[i].color->g, 1e-3f);
                EXPECT_NEAR(runs[i].color->b, c.runs[i].color->b, 1e-3f);
                EXPECT_NEAR(runs[i].color->a, c.runs[i].color->a, 1e-3f);
            }
        }
    }
}

TEST(RichTextTest, ALabelShowsAndMeasuresTheTextWithoutItsTags) {
    World world;
    auto* label = world.CreateGameObject("Label")->AddComponent<Text>();
    label->text = "<color=orange>Warning</color> low";
    EXPECT_EQ(label->DisplayedText(), "Warning low");
    // Measured before the text is swapped, to compare with the same words untagged.
    float tagged = label->PreferredWidthNow();
    label->text = "Warning low";
    EXPECT_FLOAT_EQ(label->PreferredWidthNow(), tagged);
    label->richText = false;
    label->text = "<b>kept</b>";
    EXPECT_EQ(label->DisplayedText(), "<b>kept</b>");
    EXPECT_FALSE(label->DrawsBold());
    label->richText = true;
    EXPECT_TRUE(label->DrawsBold()) << "a label that is bold all through is drawn bold";
}

}  // namespace
