// The log panel with thousands of entries, through the real console scene and the pointer: the few
// reused rows show the right entries after scrolling (the bar, the wheel), sorting and opening an
// entry; the number of rows is that of the screen, not of the log; and, drawn on the real renderer,
// every change shows in the next frame while a panel at rest draws nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/GameLoop.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRenderer.h"
#include "tests/common/OffscreenGl.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"
#include "vorn/config_gui/log/LogPanel.h"
#include "vorn/config_gui/log/SortType.h"

using namespace VornExtensions::ConfigGUI::Testing;
using namespace VornExtensions::ConfigGUI;
using Engine::LogType;
using Engine::UI::RectTransform;

namespace {

constexpr std::int64_t FirstTime = 133486634450000000;  // 2024-01-02 10:04:05 UTC
// One second in file time steps of 100 ns.
constexpr std::int64_t Second = 10000000;

// Entry i: "message i", one second after entry i - 1; every third a warning, every tenth an
// exception with a trace of eight lines.
std::string EntryJson(int i) {
    // The exception test has to come first, since some numbers meet both conditions: 4 % 10 is 4
    // and 4 % 3 is 1, and entry 4 must be an exception. Entry 1 is a warning and entry 0 a plain
    // message.
    const int type = i % 10 == 4 ? 4 : i % 3 == 1 ? 2 : 3;
    // The doubled backslash puts the JSON escape \n into the file, as a raw line feed inside a
    // JSON string is invalid. Once loaded, the trace holds real line feeds.
    const std::string trace =
        type == 4 ? "trace " + std::to_string(i) + "\\nat A\\nat B\\nat C\\nat D\\nat E\\nat F\\nat G" : "";
    // FirstTime and Second are 64-bit, so the sum is too: entry 3 gets 133486634480000000. The
    // number in the message is what Shown reads back.
    return R"({"Date":{"value":)" + std::to_string(FirstTime + i * Second) + R"(},"LogType":)" +
           std::to_string(type) + R"(,"LogString":"message )" + std::to_string(i) + R"(","StackTrace":")" +
           trace + R"("})";
}

// A vertical extent only, with y growing upwards, so top is the larger value.
struct Rectangle {
    float bottom, top;
};

// Corner 0 is the lower left one and corner 1 the upper left one.
Rectangle OnScreen(const RectTransform* rt) {
    const auto corners = rt->GetWorldCorners();
    return {corners[0].y, corners[1].y};
}

glm::vec2 CentreOf(const RectTransform* rt) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre.
    const auto corners = rt->GetWorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// The real pointer path: a platform event into Engine::Input, read by the event system next frame.
void Feed(Engine::PointerPhase phase, glm::vec2 ui, bool pressed, glm::vec2 wheel = {0, 0}) {
    Engine::PointerEvent e;
    e.phase = phase;
    // Pointer positions count y from the top of the screen, the UI from the bottom. On a screen
    // 960 high, a UI y of 900 becomes 60.
    e.position = {ui.x, float(Engine::Screen::height) - ui.y};
    e.pressed = pressed;
    e.wheelDelta = wheel;
    Engine::Input::Feed(e);
}

// Open has to run before the other helpers, because the pointers they use are null until then. The
// helpers compare three things: the rows on screen, the panel's order, and the entries the manager
// holds.
class LogPanelTest : public ConsoleTest {
protected:
    // The size is set before a scene is built, so the layout and the number of rows in view do not
    // depend on what an earlier test left.
    LogPanelTest() { Engine::UI::SetScreenSize(540, 960); }

    GUIConfig* Open(int entries) {
        std::string text = R"({"Logs":[)";
        for (int i = 0; i < entries; ++i) text += (i > 0 ? "," : "") + EntryJson(i);
        // The file has to be there before Create, because the manager restores its log at start.
        // This gives thousands of entries without logging each one.
        WriteFile(Data("GUICONFIG_LOG"), text + "]}");
        manager = GUIConfigSceneManager::Create();
        console = BuildGUIConfiguratorSettingsScene(GUIConfigSetup{
            [] { return GUIConfigSO{}; }, [] { return std::vector<ConfigurationAsset>{}; }, &ProbeMarks()});
        // Despite its name, consoleViewport is the content that scrolls: its height grows with the
        // list. The ScrollRect sits two levels above it, and its own viewport, returned by View,
        // is the visible part.
        scroll = console->consoleViewport->parent()
                     ->parent()
                     ->gameObject()
                     ->GetComponent<Engine::UI::ScrollRect>();
        // The argument true includes inactive objects; the bar is looked up before OpenConsole has
        // shown the console.
        bar = scroll->gameObject()->GetComponentInChildren<Engine::UI::Slider>(true);
        console->OpenConsole();
        world.Step();
        return console;
    }
    Engine::UI::VirtualList* List() const { return console->logPanel->List(); }
    RectTransform* View() const { return scroll->viewport.Get(); }

    // The entry each shown row shows, top to bottom (read from the row's message).
    std::vector<int> Shown() const {
        std::vector<int> entries;
        // The first 8 characters are "message ", so "message 12" gives 12. Only messages made by
        // EntryJson can be read this way: a text such as "late 3" is too short and makes substr
        // throw.
        for (const auto& [position, row] : List()->ShownRows())
            entries.push_back(std::stoi(row->GetComponent<LogSection>()->logText->text.substr(8)));
        return entries;
    }
    // The entries the panel's order puts at positions [from, from + count).
    std::vector<int> Ordered(size_t from, size_t count) const {
        const auto& order = console->logPanel->Order();
        std::vector<int> entries;
        // The range is cut at the end of the order, so a request that reaches too far gives a
        // shorter list and the comparison fails instead of reading out of bounds.
        for (size_t p = from; p < std::min(order.size(), from + count); ++p) entries.push_back(int(order[p]));
        return entries;
    }

    // Every shown row holds its own entry's texts (a reused row keeps nothing of the entry it showed
    // before); the rows are stacked top to bottom, each one at least partly in view, and together
    // they cover the view from its top to its bottom or to the end of the list.
    void ExpectRowsShowTheirEntries() const {
        const auto& logs = manager->LOG();
        const auto shown = List()->ShownRows();
        const Rectangle view = OnScreen(View());
        for (size_t k = 0; k < shown.size(); ++k) {
            const auto [position, row] = shown[k];
            // Two steps lead from a row to its entry: the row's position in the list, then the
            // panel's order, which holds the index into the log.
            const Log& entry = logs[console->logPanel->Order()[size_t(position)]];
            const auto* section = row->GetComponent<LogSection>();
            const bool exception = entry.LogType == LogType::Exception;
            EXPECT_EQ(section->title->text, Engine::LogTypeName(entry.LogType)) << "position " << position;
            EXPECT_EQ(section->logText->text, entry.LogString);
            EXPECT_EQ(section->date->text, entry.Date.ToLocalText());
            // The row of an exception holds its trace even while closed; opening it only activates
            // the object that shows it. For other types the text must be empty, or a reused row
            // would still carry an old trace.
            EXPECT_EQ(section->stackTrace->text, exception ? entry.StackTrace : "") << entry.LogString;
            EXPECT_EQ(section->stackTrace->gameObject()->activeSelf(), exception && section->IsOpen());
            EXPECT_EQ(section->title->color, exception                           ? section->exception
                                             : entry.LogType == LogType::Warning ? section->warrning
                                                                                 : section->simpleLog);
            const Rectangle r = OnScreen(row);
            // Overlapping the view is enough, so a row cut by either edge passes.
            EXPECT_LT(r.bottom, view.top) << "position " << position << " is in view";
            EXPECT_GT(r.top, view.bottom) << "position " << position << " is in view";
            if (k + 1 < shown.size()) {
                EXPECT_EQ(shown[k + 1].first, position + 1) << "no entry is skipped";
                EXPECT_GT(r.bottom, OnScreen(shown[k + 1].second).top) << "the next row is below";
            }
        }
        // An empty list has no first or last row, and front and back need one.
        if (shown.empty()) return;
        // Up to the gap between two rows may be left at either edge.
        const float gap = List()->spacing * (view.top - view.bottom) / View()->rect().height + 0.5f;
        // With the first entry shown, the padding of the list may lie above it, so the top need
        // not be covered. The same goes for the last entry below.
        if (shown.front().first > 0) {
            EXPECT_GE(OnScreen(shown.front().second).top + gap, view.top) << "the view's top is covered";
        }
        if (shown.back().first + 1 < List()->ItemCount()) {
            EXPECT_LE(OnScreen(shown.back().second).bottom - gap, view.bottom)
                << "the view's bottom is covered";
        }
    }

    // Each event gets a step of its own, so a press, its moves and its release are handled in
    // separate frames, as with a real pointer.
    void Post(Engine::PointerPhase phase, glm::vec2 ui, bool pressed, glm::vec2 wheel = {0, 0}) {
        Feed(phase, ui, pressed, wheel);
        world.Step();
    }
    void DragBarTo(float share) {  // 0: the top of the bar, 1: its bottom
        const glm::vec2 from = CentreOf(bar->handleRect.Get());
        const Rectangle track = OnScreen(bar->handleRect->parentRectTransform());
        // Top is the larger value, so the difference is negative and a growing share moves down:
        // on a track from 800 to 400, a share of 0.25 gives 700.
        const glm::vec2 to{from.x, track.top + (track.bottom - track.top) * share};
        Post(Engine::PointerPhase::Down, from, true);
        // The drag moves in six equal parts, and the last lands exactly on the target where the
        // button is then released. Dividing by 6.0f matters, as i / 6 in whole numbers would be 0
        // until the last move.
        for (int i = 1; i <= 6; ++i) Post(Engine::PointerPhase::Move, from + (to - from) * (i / 6.0f), true);
        Post(Engine::PointerPhase::Up, to, false);
        world.Step();
    }
    // Press and release fall on the same row without a move between them, so this is a tap and not
    // a drag. The centre of the row must be in view, or the pointer would hit something else.
    void Tap(const RectTransform* row) {
        Post(Engine::PointerPhase::Down, CentreOf(row), true);
        Post(Engine::PointerPhase::Up, CentreOf(row), false);
        world.Step();
    }

    // Set by Open, and replaced if a test opens the console again.
    GUIConfigSceneManager* manager = nullptr;
    GUIConfig* console = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::Slider* bar = nullptr;
};

TEST_F(LogPanelTest, ScrollingSortingAndTheEndShowTheRightEntries) {
    Open(3000);
    ASSERT_GT(Shown().size(), 3u);
    const size_t rowsInView = Shown().size();
    EXPECT_EQ(Shown(), Ordered(0, rowsInView)) << "oldest first, from the top";
    ExpectRowsShowTheirEntries();

    DragBarTo(0.5f);
    const auto middle = List()->ShownRows().front().first;
    // With n rows in view, scrolling ends when position 3000 - n is at the top, so half way is
    // about 1500 - n / 2. The tolerance covers this difference.
    EXPECT_NEAR(middle, 1500, 20) << "half way down the bar is half way down the log";
    EXPECT_EQ(Shown(), Ordered(size_t(middle), Shown().size()));
    ExpectRowsShowTheirEntries();

    const glm::vec2 centre = CentreOf(View());
    // The pointer is first moved over the list without a button, so that the wheel has a target.
    Post(Engine::PointerPhase::Move, centre, false);
    Post(Engine::PointerPhase::Wheel, centre, false, {0, -10});
    EXPECT_GT(List()->ShownRows().front().first, middle) << "the wheel turned towards the user goes down";
    ExpectRowsShowTheirEntries();

    console->sortDropdown->SetValue(static_cast<int>(SortType::Descending));  // "Newest first"
    world.Step();
    EXPECT_EQ(Shown().front(), 2999) << "a new order starts at the top";
    EXPECT_EQ(Shown(), Ordered(0, Shown().size()));
    ExpectRowsShowTheirEntries();

    // The order is newest first by now, so the last position holds entry 0.
    DragBarTo(1.0f);
    EXPECT_EQ(Shown().back(), 0) << "the oldest entry is reachable at the end";
    EXPECT_NEAR(OnScreen(List()->ShownRows().back().second).bottom, OnScreen(View()).bottom,
                List()->paddingBottom + 1)
        << "the last row ends at the bottom of the view";
    // The value of the bar runs opposite to the share in DragBarTo: 1 at the top, 0 at the bottom.
    EXPECT_NEAR(bar->value(), 0, 1e-3) << "the bar's handle sits at its bottom";
    ExpectRowsShowTheirEntries();

    console->sortDropdown->SetValue(static_cast<int>(SortType::ByTypeAsc));
    world.Step();
    // Warning has the lowest type number in this log. About 900 of the 3000 entries are warnings,
    // more than enough to fill the first screen.
    for (int entry : Shown()) EXPECT_EQ(manager->LOG()[size_t(entry)].LogType, LogType::Warning);
    ExpectRowsShowTheirEntries();
}

// How many rows exist depends on the view alone.
TEST_F(LogPanelTest, TheRowsAreThoseOfTheScreenHoweverLongTheLogIs) {
    struct Case {
        int entries;
        bool fits;  // all of them on one screen
    };
    std::vector<size_t> pools;
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{40, false}, Case{4000, false}}) {
        SCOPED_TRACE(c.entries);
        Open(c.entries);
        DragBarTo(1.0f);
        // Dragging a bar with nothing to scroll must leave it at 1, while a longer list reaches
        // exactly 0.
        EXPECT_EQ(bar->value(), c.fits ? 1.0f : 0.0f)
            << "a list with nothing to scroll keeps its handle at the top";
        if (c.entries == 0) {
            EXPECT_TRUE(Shown().empty());
            // Without entries the content is as high as its two paddings.
            EXPECT_EQ(console->consoleViewport->rect().height, List()->paddingTop + List()->paddingBottom);
        } else if (c.fits) {
            EXPECT_EQ(Shown(), Ordered(0, size_t(c.entries))) << "all of them, from the top";
            EXPECT_NEAR(OnScreen(List()->ShownRows().front().second).top, OnScreen(View()).top,
                        List()->paddingTop + 1);
        } else {
            EXPECT_EQ(Shown().back(), c.entries - 1);
        }
        ExpectRowsShowTheirEntries();
        const float rows = OnScreen(View()).top - OnScreen(View()).bottom;
        const float rowOnScreen = List()->rowHeight * (rows / View()->rect().height);
        // One extra row covers a view that cuts a row at both edges: a view 7 rows high, scrolled
        // by half a row, touches 8. The second is leeway. The spacing is left out, which only
        // makes the limit higher.
        EXPECT_LE(List()->PoolSize(), size_t(std::ceil(rows / rowOnScreen)) + 2);
        pools.push_back(List()->PoolSize());
        // Both must be gone before the next case opens. A manager that was still there would make
        // the next one remove itself as a duplicate, and the new log would not be loaded.
        Engine::DestroyImmediate(console->gameObject());
        Engine::DestroyImmediate(manager->gameObject());
    }
    EXPECT_EQ(pools[2], pools[3]) << "a hundred times the entries, the same rows";
}

TEST_F(LogPanelTest, ATapOpensAnEntryToItsWholeTraceInEveryOrder) {
    Open(3000);
    const auto shown = List()->ShownRows();
    ASSERT_GE(shown.size(), 6u);
    // The list is at its top in capture order, so the row at index 4 shows entry 4. The row after
    // it is needed too, hence the six rows asked for above.
    RectTransform* exceptionRow = shown[4].second;  // entry 4, the first exception
    // Both measurements have to be taken before the tap, as the opened row is compared with them.
    const float closed = exceptionRow->rect().height;
    const float nextTop = OnScreen(shown[5].second).top;
    Tap(exceptionRow);

    // IsOpen takes the entry's index in the log, not its position in the list, so the same 4 still
    // fits after sorting.
    ASSERT_TRUE(console->logPanel->IsOpen(4));
    auto* section = exceptionRow->GetComponent<LogSection>();
    EXPECT_TRUE(section->stackTrace->gameObject()->activeSelf());
    EXPECT_EQ(section->stackTrace->text, "trace 4\nat A\nat B\nat C\nat D\nat E\nat F\nat G");
    const float open = exceptionRow->rect().height;
    EXPECT_GT(open, closed);
    EXPECT_GE(open + 0.5f,
              Engine::UI::LayoutUtility::GetPreferredSize(exceptionRow, Engine::UI::Axis::Vertical))
        << "the whole message and trace fit the opened row";
    const float scale = (OnScreen(View()).top - OnScreen(View()).bottom) / View()->rect().height;
    // Rows further down have a smaller y, so the growth is subtracted, scaled from layout units to
    // the screen: 120 units at a scale of 0.5 move the next row down by 60.
    EXPECT_NEAR(OnScreen(List()->ShownRows()[5].second).top, nextTop - (open - closed) * scale, 1)
        << "the rows below move down by what the entry grew";
    ExpectRowsShowTheirEntries();
    const glm::vec2 centre = CentreOf(View());
    Post(Engine::PointerPhase::Move, centre, false);
    Post(Engine::PointerPhase::Wheel, centre, false, {0, -30});
    // Once entry 4 is out of view, its row is free to show another entry, and the check that
    // follows would find an open trace left behind in it.
    ASSERT_GT(List()->ShownRows().front().first, 4) << "the opened entry is above the view now";
    ExpectRowsShowTheirEntries();

    console->sortDropdown->SetValue(static_cast<int>(SortType::Descending));
    world.Step();
    const auto& order = console->logPanel->Order();
    // Newest first puts entry 4 of 3000 at position 2995. That is far out of view, so RowHeightOf
    // has to know the height of an opened entry without a row showing it.
    const int position = int(std::find(order.begin(), order.end(), 4u) - order.begin());
    EXPECT_EQ(List()->RowHeightOf(position), open) << "still open in the new order";
    DragBarTo(1.0f);
    ExpectRowsShowTheirEntries();
    // The row tapped earlier may show another entry by now, so the row for entry 4 is looked up
    // again by its position.
    RectTransform* again = nullptr;
    for (const auto& [p, row] : List()->ShownRows())
        if (p == position) again = row;
    ASSERT_NE(again, nullptr) << "the end of the newest-first list shows entry 4";
    EXPECT_TRUE(again->GetComponent<LogSection>()->IsOpen());
    Tap(again);
    EXPECT_FALSE(console->logPanel->IsOpen(4));
    EXPECT_EQ(again->rect().height, closed);
    ExpectRowsShowTheirEntries();
}

// The log drops its oldest quarter when it grows past its bound, also while the panel shows its end.
TEST_F(LogPanelTest, ALogTrimmedUnderTheOpenPanelIsShownAfresh) {
    // Ten below the bound, so the eleventh message is the first to pass it.
    Open(int(LogSave::MaxEntries) - 10);
    DragBarTo(1.0f);
    for (int i = 0; i < 11; ++i) manager->HandleLog("late " + std::to_string(i), "", LogType::Log);
    // Fewer entries than the log started with, despite the added ones, prove that the trim has
    // happened.
    ASSERT_LT(manager->LOG().size(), LogSave::MaxEntries - 10);
    world.Step();
    ASSERT_EQ(List()->ItemCount(), int(manager->LOG().size()));
    // The view stood at the end of the list, at positions that no longer exist after the trim.
    EXPECT_EQ(List()->ShownRows().front().first, 0) << "from the top again";
    ExpectRowsShowTheirEntries();
}

// The texts of the messages in a drawn frame.
std::set<std::string> DrawnMessages(const Engine::RenderFrame& frame) {
    // Frames hold commands of several kinds, and get_if passes over those that are not text.
    // Finding the prefix at position 0 means the run starts with it, which leaves out titles,
    // dates and traces.
    std::set<std::string> drawn;
    for (const auto& layer : frame.uiLayers)
        for (const auto& command : layer.commands)
            if (const auto* text = std::get_if<Engine::UiText>(&command))
                for (const auto& run : text->runs)
                    if (run.text.rfind("message ", 0) == 0) drawn.insert(run.text);
    return drawn;
}

TEST_F(LogPanelTest, EveryChangeIsDrawnInTheNextFrameAndAPanelAtRestDrawsNothing) {
    Engine::Testing::OffscreenGl* gl = Engine::Testing::OffscreenGl::Get();
    if (!gl) GTEST_SKIP() << Engine::Testing::OffscreenGl::SkipReason();
    Open(3000);
    Engine::GameLoop loop(world, gl->Platform(), &gl->Renderer());
    loop.AddFrameContributor(
        [this](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(world, frame); });
    auto settle = [&] {
        // Ninety frames are one and a half seconds, time for movement such as scrolling to come to
        // rest.
        for (int i = 0; i < 90; ++i) loop.RunFrame(1.0f / 60);
    };
    auto expectDrawn = [&](const char* what) {
        // The messages in view, whole or in part.
        std::set<std::string> want;
        const Rectangle view = OnScreen(View());
        for (const auto& [position, row] : List()->ShownRows()) {
            const Engine::UI::Text* message = row->GetComponent<LogSection>()->logText.Get();
            const Rectangle r = OnScreen(message->rectTransform());
            // The message's own rectangle counts here, not that of its row: a row cut by the edge
            // may have its title in view and its message outside.
            if (r.top > view.bottom && r.bottom < view.top) want.insert(message->text);
        }
        EXPECT_EQ(DrawnMessages(loop.LastFrame()), want) << what;
    };
    settle();
    // Counts the frames really drawn; running the loop without a change must leave it as it is.
    const int atRest = loop.FramesRendered();
    settle();
    EXPECT_EQ(loop.FramesRendered(), atRest) << "a panel at rest draws nothing";

    const glm::vec2 centre = CentreOf(View());
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on each other, each starting from the scroll position and order the one
    // before left. They call the bar, the dropdown and the row directly, apart from the wheel,
    // which goes through the input.
    const Step steps[] = {
        {"the wheel",
         [&] {
             Feed(Engine::PointerPhase::Wheel, centre, false, {0, -6});
         }},
        {"the bar", [&] { bar->SetValue(0.3f); }},
        {"newest first", [&] { console->sortDropdown->SetValue(static_cast<int>(SortType::Descending)); }},
        {"a tap", [&] { List()->ShownRows().front().second->GetComponent<LogSection>()->onTap(); }},
        {"the end", [&] { bar->SetValue(0); }},
    };
    // No frame runs after this, so the first step's frame reads the move and the wheel together,
    // with the pointer already over the list.
    Feed(Engine::PointerPhase::Move, centre, false);
    for (const Step& step : steps) {
        const int before = loop.FramesRendered();
        const auto shownBefore = Shown();
        step.act();
        // Exactly one frame runs before the check, so layout, row texts and drawing all have to
        // catch up with the change within it.
        loop.RunFrame(1.0f / 60);
        EXPECT_EQ(loop.FramesRendered(), before + 1) << step.what;
        expectDrawn(step.what);
        settle();
        // A change that needed a second frame to come out right would raise the count to before +
        // 2 during the ninety frames just run.
        EXPECT_EQ(loop.FramesRendered(), before + 1)
            << "drawn right the first time, then at rest: " << step.what;
        expectDrawn(step.what);
    }
}

}  // namespace
