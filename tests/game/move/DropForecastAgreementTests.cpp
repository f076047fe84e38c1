// The drop forecast against the real move (its own contract: tests/game/board/DropForecastTests.cpp). Random
// boards (holes, boxes with and without stacks, stacks with and without directions), random dock stacks,
// every unfold mode, both placing variants, both merge variants: after each drop through the pointer, the
// board must be the forecast's node for node, and the merge messages, the box breaks and the combo what it
// said.
#include <random>
#include <sstream>

#include "game/board/DropForecast.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

constexpr UnfoldMode AllModes[] = {UnfoldMode::Random,
                                   UnfoldMode::Closest,
                                   UnfoldMode::OneDirection,
                                   UnfoldMode::OneDirectionAndFall,
                                   UnfoldMode::OneDirectionAndStack,
                                   UnfoldMode::OneDirectionAndStackAndFall};
constexpr MatColor Palette[] = {MatColor::Blue, MatColor::Green, MatColor::Red};

class DropForecastTest : public MoveFixture {
protected:
    // Short animations: the rules do not depend on them, and a drop then takes a few frames.
    void SetUp() override {
        MoveFixture::SetUp();
        Build(R"({"SqueezeDuration": 0.01, "FlipDuration": 0.01, "SlideDuration": 0.01,
                  "DestroyBlockDuration": 0.01, "BreakBoxDelay": 0.01, "DestroyStacksDelay": 0.0,
                  "GrowFirstDuration": 0.01, "GrowSecondDuration": 0.01})");
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // A layout cell: a hole, an empty node, a stack (maybe with a direction), or a box (maybe
    // holding a stack).
    std::string RandomCell() {
        const int kind = Pick(100);
        if (kind < 10) return "";
        if (kind < 45) return "0";
        std::string cell;
        if (kind >= 82) cell += "b" + std::to_string(1 + Pick(3));
        if (kind >= 82 && Pick(2) == 0) return cell;
        cell += std::string("udlr ").substr(static_cast<size_t>(Pick(5)), 1);
        if (cell.back() == ' ') cell.pop_back();
        for (int blocks = 1 + Pick(4); blocks > 0; --blocks) cell += std::to_string(1 + Pick(3));
        return cell;
    }

    std::string RandomLevel() {
        const int width = 2 + Pick(4);
        const int height = 2 + Pick(4);
        std::ostringstream rows;
        rows << "[";
        for (int y = 0; y < height; ++y) {
            rows << (y ? "," : "") << "[";
            for (int x = 0; x < width; ++x) rows << (x ? "," : "") << '"' << RandomCell() << '"';
            rows << "]";
        }
        rows << "]";
        return LevelJson(rows.str());
    }

    // Empties the board of the last level and builds the next one.
    void NextBoard(const std::string& levelJson) {
        stacks->Dispose();
        grid->Dispose();
        world.Step();
        LoadLevel(levelJson);
        world.Step();
    }

    // Drags the dock stack of slot 0 onto (x, y) and runs until the move has ended.
    void DropAndFinish(int x, int y) {
        PressAt(DockStack(0)->GetPosition() + glm::vec3(0, 0.2f, 0), 3);
        MoveTo(OverNode(x, y), 2);
        Release(OverNode(x, y));
        ASSERT_TRUE(world.RunUntil([this] { return !stacks->IsPlacing(); }, 60.0f, 0.05f))
            << "the move never ended";
    }

    // Where the real board and the forecast part, or "" when they agree.
    std::string Difference(const ForecastBoard& forecast) const {
        std::ostringstream out;
        for (const GridNode* node : grid->Nodes()) {
            const ForecastNode& f = forecast.At(node->X, node->Y);
            std::vector<MatColor> expected;
            for (int i = 0; i < f.Blocks.size(); ++i) expected.push_back(f.Blocks[i]);
            const std::vector<MatColor> real = ColorsAt(node->X, node->Y);
            const bool same = node->HasStack() == f.HasStack && real == expected &&
                              node->HasBox() == f.HasBox &&
                              (!f.HasBox || node->Box->BoxPower == f.BoxPower) &&
                              (!f.HasStack || node->Content->UnfoldDirection == f.Direction);
            if (!same)
                out << "node (" << node->X << ", " << node->Y << "): real " << real.size() << " blocks"
                    << (node->HasBox() ? " boxed" : "") << ", forecast " << expected.size() << " blocks"
                    << (f.HasBox ? " boxed" : "") << "\n";
        }
        return out.str();
    }

    std::mt19937 random{20250105u};
};

TEST_F(DropForecastTest, ForecastsEveryRandomDropExactly) {
    Recorder<Signals::MergeStart> merges(bus);
    Recorder<Signals::BoxBreakStart> breaks(bus);
    Recorder<Signals::ShowCombo> combos(bus);
    int compared = 0;
    int inexact = 0;
    for (int boardNumber = 0; boardNumber < 600; ++boardNumber) {
        gameplay.UnfoldMode = AllModes[boardNumber % 6];
        gameplay.FlipAnimation = (boardNumber / 6) % 2 == 0;
        gameplay.MergeAllInStack = (boardNumber / 12) % 2 == 0;
        gameplay.MergeCount = 2 + Pick(4);
        const std::string level = RandomLevel();
        NextBoard(level);

        for (int drop = 0; drop < 6; ++drop) {
            ForecastBoard forecast = ForecastBoard::Read(*grid, gameplay);
            std::vector<glm::ivec2> free;
            for (const ForecastNode& node : forecast.Nodes())
                if (node.IsFree()) free.push_back({node.X, node.Y});
            if (free.empty()) break;
            const glm::ivec2 at = free[static_cast<size_t>(Pick(static_cast<int>(free.size())))];
            std::vector<MatColor> colors;
            for (int blocks = 1 + Pick(6); blocks > 0; --blocks) colors.push_back(Palette[Pick(3)]);
            const auto direction = static_cast<UnfoldDirection>(Pick(5));
            PutInDock(0, colors, direction);

            const std::optional<DropOutcome> outcome =
                forecast.Drop(ForecastStack::Of(*DockStack(0)), at.x, at.y);
            ASSERT_TRUE(outcome.has_value());
            merges.seen.clear();
            breaks.seen.clear();
            combos.seen.clear();
            const int movesBefore = levels.movesDone;
            DropAndFinish(at.x, at.y);
            ASSERT_EQ(levels.movesDone, movesBefore + 1) << "the game refused the drop";
            if (!outcome->Exact) {
                ++inexact;
                break;  // the boards part ways here; the next board starts again
            }
            ++compared;

            const std::string context =
                "board " + std::to_string(boardNumber) + " (" + std::string(ToString(gameplay.UnfoldMode)) +
                (gameplay.FlipAnimation ? ", flip" : ", slide") + ", merge " +
                std::to_string(gameplay.MergeCount) + "), drop " + std::to_string(drop) + " on (" +
                std::to_string(at.x) + ", " + std::to_string(at.y) + "), level " + level;
            const std::string difference = Difference(forecast);
            ASSERT_EQ(difference, "") << context;
            std::array<int, ForecastColorSlots> credit{};
            for (const Signals::MergeStart& merge : merges.seen)
                credit[static_cast<size_t>(merge.NodeColor)] += merge.NodeCount;
            ASSERT_EQ(static_cast<int>(merges.seen.size()), outcome->Merges) << context;
            ASSERT_EQ(credit, outcome->GoalCredit) << context;
            ASSERT_EQ(static_cast<int>(breaks.seen.size()), outcome->BoxesOpened) << context;
            ASSERT_EQ(combos.seen.empty() ? 0 : combos.seen.back().NumberOfMerges,
                      outcome->Combo > 1 ? outcome->Combo : 0)
                << context;
        }
    }
    // The boards are varied enough that the Random mode's merges sometimes end a board early, but
    // most drops are compared.
    EXPECT_GT(compared, 10 * inexact);
}

}  // namespace
}  // namespace Stackfold::Testing
