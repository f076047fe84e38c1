// The UI identifiers keep the numbers the screen templates store, and their names read back.
#include <gtest/gtest.h>

#include <string>

#include "vorn/auto_gui/ID.h"

namespace {

using VornExtensions::AutoGUI::ID;
using namespace VornExtensions::AutoGUI::Modules::Identity;

// Each value goes from number to identifier to text and back, so a name missing from either
// direction, or used twice, fails here.
TEST(Identifiers, EveryNumberFromZeroToFortyTwoHasANameThatReadsBack) {
    for (int value = 0; value <= 42; ++value) {
        auto id = IDFromValue(value);
        // The assert ends the test on an empty optional, because the next line dereferences it.
        ASSERT_TRUE(id.has_value()) << value;
        EXPECT_EQ(ParseID(ToString(*id)), id) << ToString(*id);
    }
    // 43 is the first number past the range; a new identifier moves this limit and the loop bound
    // together.
    EXPECT_FALSE(IDFromValue(43).has_value());
    EXPECT_FALSE(ParseID("Target5").has_value());
    // A number without an identifier prints as its digits.
    EXPECT_EQ(ToString(static_cast<ID>(77)), "77");
}

TEST(Identifiers, KeepTheNumbersTheTemplatesUse) {
    EXPECT_EQ(static_cast<int>(ID::GameplayLevelNumber), 1);
    EXPECT_EQ(static_cast<int>(ID::Target1), 5);
    EXPECT_EQ(static_cast<int>(ID::WinNextLevelButton), 13);
    EXPECT_EQ(static_cast<int>(ID::FailRetryButton), 16);
    EXPECT_EQ(static_cast<int>(ID::Booster1), 22);
    EXPECT_EQ(static_cast<int>(ID::GameplayMoves), 29);
    EXPECT_EQ(static_cast<int>(ID::BombCancelButton), 32);
    EXPECT_EQ(static_cast<int>(ID::FailOutOfMoves), 33);
    EXPECT_EQ(static_cast<int>(ID::SettingsVersionText), 39);
}

}  // namespace
