// The three move pickers and the score that greedy and lookahead share.
#include "apps/stackfold-sim/BotPolicy.h"

#include <algorithm>
#include <array>
#include <vector>

#include "apps/stackfold-sim/BotBoard.h"
#include "apps/stackfold-sim/BotGame.h"
#include "game/objectives/ObjectivesManager.h"

namespace Stackfold::Tools {

namespace {

// Lookahead plays the second drop only after this many of the best first drops.
constexpr std::size_t LookaheadWidth = 8;
// The moves at the end of a level in which a bot with boosters watches whether the goals can
// still be met at its pace.
constexpr int EndgameMoves = 3;

// What the goals still ask for: blocks per colour, or any blocks, or boxes.
struct Needs {
    std::array<int, ColorSlots> blocks{};
    int anyBlocks = 0;
    int boxes = 0;
};

// Goals of the same colour add up. With a goal of 20, 7 collected leaves 13, 25 leaves 0 and a
// negative count leaves 20.
Needs ReadNeeds(const BotGame& game) {
    Needs needs;
    for (const auto& goal : game.Objectives().CurrentGoals()) {
        const int left = std::max(goal->GoalCount - std::max(goal->ItemCollected.Value(), 0), 0);
        if (goal->GoalNodeColor == MatColor::Box)
            needs.boxes += left;
        else if (goal->GoalNodeColor == MatColor::Rainbow)
            needs.anyBlocks += left;
        else
            needs.blocks[static_cast<std::size_t>(goal->GoalNodeColor)] += left;
    }
    return needs;
}

bool Wanted(const Needs& needs, MatColor color) {
    return needs.anyBlocks > 0 || needs.blocks[static_cast<std::size_t>(color)] > 0;
}

// Worth of a forecast drop: goal progress first, then room on the board and groups about to merge.
float Score(const ForecastBoard& after, const Forecast& forecast, const Needs& needs) {
    float score = 0;
    int all = 0;
    for (std::size_t c = 0; c < ColorSlots; ++c) {
        const int got = forecast.outcome.Collected[c];
        all += got;
        score += 10.0f * static_cast<float>(std::min(got, needs.blocks[c]));
    }
    score += 10.0f * static_cast<float>(std::min(all, needs.anyBlocks)) + 1.0f * static_cast<float>(all);
    if (needs.boxes > 0)
        score += 40.0f * static_cast<float>(forecast.outcome.BoxesOpened) + 8.0f * forecast.outcome.BoxHits;

    // Same-coloured neighbours grow into merges; a full board loses.
    const int playable = after.PlayableCount();
    const int free = after.FreeCount();
    float groups = 0;
    for (int x = 0; x < after.Width(); ++x)
        for (int y = 0; y < after.Height(); ++y) {
            const ForecastNode& node = after.At(x, y);
            if (!node.Shows()) continue;
            const float size = static_cast<float>(
                std::min(forecast.groups.SizeAt(after.Index(x, y)), after.Rules().MergeCount));
            groups += (Wanted(needs, node.TopColor()) ? 1.0f : 0.4f) * size;
        }
    const float fill = 1.0f - static_cast<float>(free) / static_cast<float>(std::max(playable, 1));
    score += 0.5f * groups - 30.0f * fill * fill;
    if (free == 0) score -= 1000.0f;
    return score;
}

// How much of what the goals still need the forecast collects: blocks, and boxes opened.
int NeededCollected(const Needs& needs, const Forecast& forecast) {
    int needed = 0;
    int all = 0;
    for (std::size_t c = 0; c < ColorSlots; ++c) {
        needed += std::min(forecast.outcome.Collected[c], needs.blocks[c]);
        all += forecast.outcome.Collected[c];
    }
    return needed + std::min(all, needs.anyBlocks) + std::min(forecast.outcome.BoxesOpened, needs.boxes);
}

bool NeedsMet(const Needs& needs, const Forecast& forecast) {
    int all = 0;
    for (std::size_t c = 0; c < ColorSlots; ++c) {
        if (forecast.outcome.Collected[c] < needs.blocks[c]) return false;
        all += forecast.outcome.Collected[c];
    }
    return all >= needs.anyBlocks && forecast.outcome.BoxesOpened >= needs.boxes;
}

struct Candidate {
    BotMove move;
    float score = 0;
};

using DockModel = std::array<ForecastStack, 3>;

// The board after the drop of a dock stack.
ForecastBoard After(const ForecastBoard& board, const DockModel& dock, const BotMove& move) {
    ForecastBoard after = board;
    Forecast forecast;
    Drop(after, dock[static_cast<std::size_t>(move.slot)], move.x, move.y, forecast);
    return after;
}

// Every drop of every dock stack on every free node, weighed on one scratch board that is copied
// over for each drop (the same size each time, so the copy reuses its memory).
std::vector<Candidate> Candidates(const ForecastBoard& board, const DockModel& dock, const Needs& needs) {
    std::vector<Candidate> out;
    ForecastBoard after = board;
    Forecast forecast;
    for (int slot = 0; slot < 3; ++slot) {
        if (dock[static_cast<std::size_t>(slot)].Blocks.empty()) continue;
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y) {
                if (!board.At(x, y).IsFree()) continue;
                after = board;
                if (!Drop(after, dock[static_cast<std::size_t>(slot)], x, y, forecast)) continue;
                out.push_back({{slot, x, y}, Score(after, forecast, needs)});
            }
    }
    return out;
}

// --- the planner

// What a drop gives the goals, taken off the needs it meets (so a later drop is not paid twice).
float Progress(const Forecast& forecast, Needs& needs) {
    float gain = 0;
    int all = 0;
    for (std::size_t c = 0; c < ColorSlots; ++c) {
        const int got = forecast.outcome.Collected[c];
        const int taken = std::min(got, needs.blocks[c]);
        gain += 10.0f * static_cast<float>(taken);
        needs.blocks[c] -= taken;
        all += got;
    }
    const int any = std::min(all, needs.anyBlocks);
    needs.anyBlocks -= any;
    gain += 10.0f * static_cast<float>(any) + 1.0f * static_cast<float>(all);
    if (needs.boxes > 0) {
        const int opened = std::min(forecast.outcome.BoxesOpened, needs.boxes);
        needs.boxes -= opened;
        gain += 40.0f * static_cast<float>(opened) + 8.0f * static_cast<float>(forecast.outcome.BoxHits);
    }
    return gain;
}

bool AllMet(const Needs& needs) {
    if (needs.anyBlocks > 0 || needs.boxes > 0) return false;
    return std::all_of(needs.blocks.begin(), needs.blocks.end(), [](int left) { return left <= 0; });
}

// The board a plan leaves, weighed as greedy weighs the board after one drop: groups about to
// merge (wanted colours most) and room, a full board losing outright.
float BoardWorth(const ForecastBoard& after, const BoardGroups& groups, const Needs& needs) {
    const int playable = after.PlayableCount();
    const int free = after.FreeCount();
    float near = 0;
    for (int x = 0; x < after.Width(); ++x)
        for (int y = 0; y < after.Height(); ++y) {
            const ForecastNode& node = after.At(x, y);
            if (!node.Shows()) continue;
            const float size =
                static_cast<float>(std::min(groups.SizeAt(after.Index(x, y)), after.Rules().MergeCount));
            near += (Wanted(needs, node.TopColor()) ? 1.0f : 0.4f) * size;
        }
    const float fill = 1.0f - static_cast<float>(free) / static_cast<float>(std::max(playable, 1));
    return 0.5f * near - 30.0f * fill * fill - (free == 0 ? 1000.0f : 0.0f);
}

class Planner {
public:
    explicit Planner(int movesLeft) : movesLeft(movesLeft) {}

    // The best first drop of the dock and the worth of the best plan that starts with it.
    std::optional<BotMove> Choose(const ForecastBoard& board, const DockModel& dock, const Needs& needs) {
        std::optional<BotMove> best;
        Search(board, dock, needs, 0, &best);
        return best;
    }

private:
    // Plies searched from the top, widest first: the first drop matters most.
    static constexpr std::array<std::size_t, 3> Width{10, 6, 4};

    struct Step {
        BotMove move;
        ForecastBoard after;
        Forecast forecast;
        Needs needsAfter;
        float gain = 0;
        float quick = 0;
    };

    float Search(const ForecastBoard& board, const DockModel& dock, const Needs& needs, int ply,
                 std::optional<BotMove>* chosen) {
        std::vector<Step> steps;
        for (int slot = 0; slot < 3; ++slot) {
            const ForecastStack& stack = dock[static_cast<std::size_t>(slot)];
            if (stack.Blocks.empty()) continue;
            for (int x = 0; x < board.Width(); ++x)
                for (int y = 0; y < board.Height(); ++y) {
                    if (!board.At(x, y).IsFree()) continue;
                    Step step;
                    step.move = {slot, x, y};
                    step.after = board;
                    ++spent;
                    if (!Drop(step.after, stack, x, y, step.forecast)) continue;
                    step.needsAfter = needs;
                    step.gain = Progress(step.forecast, step.needsAfter);
                    step.quick = step.gain + BoardWorth(step.after, step.forecast.groups, step.needsAfter);
                    steps.push_back(std::move(step));
                }
        }
        if (steps.empty()) return -1000.0f;
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Step& a, const Step& b) { return a.quick > b.quick; });
        const std::size_t width = std::min(steps.size(), Width[static_cast<std::size_t>(std::min(ply, 2))]);
        float best = -1e9f;
        for (std::size_t i = 0; i < width; ++i) {
            Step& step = steps[i];
            float worth = step.quick;
            if (AllMet(step.needsAfter)) {
                // A won level: the sooner the better, and nothing after it counts.
                worth = step.gain + 5000.0f - 100.0f * static_cast<float>(ply);
            } else if (step.after.FreeCount() > 0 && ply + 1 < movesLeft && spent < PlannerForecastBudget) {
                DockModel rest = dock;
                rest[static_cast<std::size_t>(step.move.slot)].Blocks.clear();
                const bool more = std::any_of(rest.begin(), rest.end(),
                                              [](const ForecastStack& s) { return !s.Blocks.empty(); });
                if (more) worth = step.gain + Search(step.after, rest, step.needsAfter, ply + 1, nullptr);
            }
            if (worth > best) {
                best = worth;
                if (chosen) *chosen = step.move;
            }
        }
        return best;
    }

    int movesLeft = 0;
    int spent = 0;
};

}  // namespace

std::optional<BotPolicy> ParseBotPolicy(std::string_view name) {
    return Parse<BotPolicy>(name);
}

std::string_view BotPolicyName(BotPolicy policy) {
    return EnumNames<BotPolicy>::Names[static_cast<std::size_t>(policy)];
}

std::optional<BotMove> ChooseMove(BotPolicy policy, const BotGame& game, std::mt19937& random) {
    const ForecastBoard board = ReadBoard(game);
    const DockModel dock{ReadDockStack(game, 0), ReadDockStack(game, 1), ReadDockStack(game, 2)};
    if (policy == BotPolicy::Random) {
        std::vector<BotMove> moves;
        for (int slot = 0; slot < 3; ++slot)
            if (!dock[static_cast<std::size_t>(slot)].Blocks.empty())
                for (int x = 0; x < board.Width(); ++x)
                    for (int y = 0; y < board.Height(); ++y)
                        if (board.At(x, y).IsFree()) moves.push_back({slot, x, y});
        if (moves.empty()) return std::nullopt;
        return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
    }

    const Needs needs = ReadNeeds(game);
    std::vector<Candidate> first = Candidates(board, dock, needs);
    if (first.empty()) return std::nullopt;
    // Ties go to a random one of the best, so that seeds play differently.
    std::shuffle(first.begin(), first.end(), random);
    std::stable_sort(first.begin(), first.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (policy == BotPolicy::Greedy) return first.front().move;
    if (policy == BotPolicy::Planner) {
        // A random order of equal drops, as for the others: the search keeps the first best.
        return Planner(game.MovesLeft()).Choose(board, dock, needs).value_or(first.front().move);
    }

    float best = -1e9f;
    BotMove chosen = first.front().move;
    for (std::size_t i = 0; i < std::min(first.size(), LookaheadWidth); ++i) {
        DockModel rest = dock;
        rest[static_cast<std::size_t>(first[i].move.slot)].Blocks.clear();
        float next = 0;
        const std::vector<Candidate> second = Candidates(After(board, dock, first[i].move), rest, needs);
        for (const Candidate& c : second) next = std::max(next, c.score);
        if (second.empty()) next = first[i].score;
        const float total = first[i].score + 0.8f * next;
        if (total > best) {
            best = total;
            chosen = first[i].move;
        }
    }
    return chosen;
}

int NeedsLeft(const BotGame& game) {
    const Needs needs = ReadNeeds(game);
    int left = needs.anyBlocks + needs.boxes;
    for (const int blocks : needs.blocks) left += blocks;
    return left;
}

BotLoss HowDropLoses(const BotGame& game, const BotMove& move, float pace) {
    ForecastBoard after = ReadBoard(game);
    Forecast forecast;
    Drop(after, ReadDockStack(game, move.slot), move.x, move.y, forecast);
    const Needs needs = ReadNeeds(game);
    if (NeedsMet(needs, forecast)) return BotLoss::None;
    const int movesAfter = game.MovesLeft() - 1;
    const int neededAfter = NeedsLeft(game) - NeededCollected(needs, forecast);
    if (movesAfter <= 0 ||
        (movesAfter<EndgameMoves&& static_cast<float>(neededAfter)> pace * static_cast<float>(movesAfter)))
        return BotLoss::OutOfMoves;
    return after.FreeCount() == 0 ? BotLoss::BoardFull : BotLoss::None;
}

std::optional<BotNode> ChooseBombNode(const BotGame& game, BotLoss loss) {
    const ForecastBoard board = ReadBoard(game);
    const Needs needs = ReadNeeds(game);
    // Out of moves, what a blast collects for the goals comes first; the board's worth breaks ties.
    struct Worth {
        int needed = 0;
        float score = 0;
        bool operator>(const Worth& other) const {
            return needed != other.needed ? needed > other.needed : score > other.score;
        }
    };
    std::optional<BotNode> best;
    Worth bestWorth;
    ForecastBoard after = board;
    Forecast forecast;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) {
            // The finger presses a node of the board; a hole has nothing to press.
            if (!board.At(x, y).IsEnabled) continue;
            after = board;
            if (!Blast(after, x, y, forecast)) continue;
            const Worth worth{loss == BotLoss::OutOfMoves ? NeededCollected(needs, forecast) : 0,
                              Score(after, forecast, needs)};
            const bool helps =
                loss == BotLoss::OutOfMoves ? worth.needed > 0 : after.FreeCount() >= board.FreeCount() + 2;
            if (helps && (!best || worth > bestWorth)) {
                best = BotNode{x, y};
                bestWorth = worth;
            }
        }
    return best;
}

}  // namespace Stackfold::Tools
