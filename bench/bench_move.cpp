// One complete move of the real game, headless: press on a dock stack, drag, release over a free
// node, then every frame until input is unlocked and the board has settled. Also the unfold and
// merge searches on the largest board a level may have (8 x 8). Figures only, no limits.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "game/board/GridSearch.h"

namespace {

using namespace Stackfold;

// The 8 x 8 board without the console, settled; one World tick per frame.
struct Game : StackfoldBench::Game {
    Game() : StackfoldBench::Game(/*bigLevel*/ true, /*console*/ false) { Settle(Step()); }
    std::function<void()> Step() {
        return [this] { world->Step(StackfoldBench::Frame); };
    }
    int Move() { return StackfoldBench::Game::Move(Step()); }
};

void BM_CompleteMove(benchmark::State& state) {
    Game game;
    long frames = 0, moves = 0;
    for (auto _ : state) {
        int f = game.Move();
        if (f > 0) {
            frames += f;
            ++moves;
        }
    }
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / moves : 0;
}
BENCHMARK(BM_CompleteMove)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_UnfoldSearch(benchmark::State& state) {
    Game game;
    GridNode* start = (*game.grid)(3, 4);
    auto mode = static_cast<UnfoldMode>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GridSearch::GetNodesToFill(mode, start, 6, UnfoldDirection::Right));
    state.SetLabel(std::string("mode ") + std::to_string(state.range(0)));
}
BENCHMARK(BM_UnfoldSearch)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_MergeSearch(benchmark::State& state) {
    Game game;
    std::vector<GridNode*> nodes = game.grid->Nodes();
    for (auto _ : state) benchmark::DoNotOptimize(GridSearch::GetNodesToMerge(nodes, 3));
}
BENCHMARK(BM_MergeSearch)->Unit(benchmark::kMicrosecond);

// A stack starts one tween per block for each grow; N grows before any tween ends leave N times
// the blocks in its tween list. The time per grow stays flat as N rises when that bookkeeping is
// linear, and rises with N when each new tween sweeps the whole list.
void BM_StackTracksTweens(benchmark::State& state) {
    Game game;
    Stack* stack = game.stacks->StackHolders[0]->MyStack.Get();
    const int grows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < grows; ++i) stack->Grow();
        state.PauseTiming();
        game.Settle(game.Step());
        state.ResumeTiming();
    }
    state.counters["seconds_per_grow"] =
        benchmark::Counter(static_cast<double>(grows),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StackTracksTweens)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
