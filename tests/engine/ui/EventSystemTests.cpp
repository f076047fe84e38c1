// The event system's routing: which element takes the pointer (draw order, blocking, clipping),
// the press / click / drag sequence with its threshold, and switching UI input off as a whole.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Writes down every pointer event it receives.
struct PointerRecorder : Component,
                         IPointerDownHandler,
                         IPointerUpHandler,
                         IPointerClickHandler,
                         IBeginDragHandler,
                         IDragHandler,
                         IEndDragHandler,
                         IPointerEnterHandler,
                         IPointerExitHandler {
    // log and seen grow together, so the same index means the same event in both. seen stores
    // copies, which keep the position and delta as they were at that moment. Clearing one list
    // alone breaks the pairing.
    std::vector<std::string> log;
    std::vector<PointerEventData> seen;
    void Note(const char* what, PointerEventData& d) {
        log.push_back(what);
        seen.push_back(d);
    }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
    // Returns the log in its order without the named events. Tests of presses and drags use it to
    // leave out hover events, which come along with the pointer's movement.
    std::vector<std::string> Without(std::initializer_list<std::string> skip) const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (std::find(skip.begin(), skip.end(), l) == skip.end()) out.push_back(l);
        return out;
    }
};

using Log = std::vector<std::string>;

class RaycastTest : public Testing::UiFixture {
protected:
    // RaycastAll lists its hits from the topmost down, so the first one is the element that takes
    // the pointer. Null means that nothing was hit.
    GameObject* TopAt(glm::vec2 p) {
        auto hits = events->RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    Canvas* canvas = PlainCanvas();
    Image* first = Box(canvas->transform(), "First", {0, 0, 300, 300});
    Image* second = Box(canvas->transform(), "Second", {100, 100, 300, 300});
    Image* child = Box(first->transform(), "Child of first", {150, 150, 50, 50});
    EXPECT_EQ(TopAt({50, 50}), first->gameObject());
    EXPECT_EQ(TopAt({250, 250}), second->gameObject());
    // The boxes are x, y, width and height: first covers 0 to 300, second 100 to 400 and the child
    // 150 to 200 on both axes. The point 175 is inside all three, so draw order alone decides.
    EXPECT_EQ(TopAt({175, 175}), second->gameObject()) << "the later sibling covers the first one's children";
    // Now second is drawn before first and its child, so the child comes out on top. The raycast
    // still reports all three elements, including the covered ones.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopAt({175, 175}), child->gameObject());
    EXPECT_EQ(events->RaycastAll({175, 175}).size(), 3u);
    EXPECT_EQ(TopAt({500, 900}), nullptr);
}

TEST_F(RaycastTest, HigherSortOrderWinsThenLaterCanvases) {
    Canvas* popup = PlainCanvas("Popup", 10);
    Canvas* hud = PlainCanvas("Hud", 0);
    Canvas* overlay = PlainCanvas("Overlay", 10);
    // Overlay is still empty here. Popup was created before Hud, so creation order alone would
    // favour the hud panel.
    Image* a = Box(popup->transform(), "Popup panel", {0, 0, 200, 200});
    Box(hud->transform(), "Hud panel", {0, 0, 200, 200});
    EXPECT_EQ(TopAt({100, 100}), a->gameObject()) << "sort order beats creation order";
    Image* c = Box(overlay->transform(), "Overlay panel", {0, 0, 200, 200});
    EXPECT_EQ(TopAt({100, 100}), c->gameObject()) << "equal sort orders: the later canvas is on top";

    // A nested canvas that overrides sorting lifts its subtree above everything.
    Image* hudBadge = Box(hud->transform(), "Badge", {0, 0, 50, 50});
    // The badge belongs to a canvas with order 0 and would lose to both canvases with order 10.
    // Its own canvas with overrideSorting set competes with 100 instead of the inherited order.
    auto* lifted = hudBadge->gameObject()->AddComponent<Canvas>();
    lifted->overrideSorting = true;
    lifted->sortOrder = 100;
    EXPECT_EQ(TopAt({25, 25}), hudBadge->gameObject());
}

TEST_F(RaycastTest, OnlyRayTargetsInsideTheirMaskBlock) {
    Canvas* canvas = PlainCanvas();
    Image* back = Box(canvas->transform(), "Back", {0, 0, 540, 960});
    Image* label = Box(canvas->transform(), "Label", {0, 0, 540, 960});
    label->raycastTarget = false;
    EXPECT_EQ(TopAt({10, 10}), back->gameObject()) << "a graphic that takes no rays lets them through";

    Image* viewport = Box(canvas->transform(), "Viewport", {100, 100, 200, 200});
    // The mask spans 100 to 300 on both axes and clips although the viewport's own image takes no
    // rays. The item reaches from y = 250 to 450, so y = 275 is a hit while y = 350 falls through
    // to the back.
    viewport->gameObject()->AddComponent<RectMask>();
    viewport->raycastTarget = false;
    Image* item = Box(viewport->transform(), "Item", {100, 250, 200, 200});  // half outside the mask
    EXPECT_EQ(TopAt({150, 275}), item->gameObject());
    EXPECT_EQ(TopAt({150, 350}), back->gameObject()) << "the clipped-away half cannot be hit";

    EXPECT_TRUE(events->IsPointerOverGameObject({150, 275}));
    // At this point the label takes no rays, the item is clipped and the viewport does not reach,
    // so the back was the last element left to hit.
    back->raycastTarget = false;
    EXPECT_FALSE(events->IsPointerOverGameObject({150, 350}));
}

TEST_F(RaycastTest, InactiveAndDisabledElementsAreNotHit) {
    Canvas* canvas = PlainCanvas();
    Image* panel = Box(canvas->transform(), "Panel", {0, 0, 200, 200});
    panel->SetEnabled(false);
    EXPECT_EQ(TopAt({100, 100}), nullptr);
    // Enabled again so that the next miss can come from the inactive canvas alone.
    panel->SetEnabled(true);
    canvas->gameObject()->SetActive(false);
    EXPECT_EQ(TopAt({100, 100}), nullptr);
}

class PointerTest : public Testing::UiFixture {
protected:
    // The members build on one another in declaration order. The item is a child of the list, so
    // an event it does not handle can go up to the list. Both recorders handle drags as well, and
    // tests that need a plain press target destroy them first.
    Canvas* canvas = PlainCanvas();
    Image* list = Box(canvas->transform(), "List", {0, 0, 540, 960});
    Image* item = Box(list->transform(), "Item", {100, 100, 200, 100});
    PointerRecorder* listRecorder = list->gameObject()->AddComponent<PointerRecorder>();
    PointerRecorder* itemRecorder = item->gameObject()->AddComponent<PointerRecorder>();
};

TEST_F(PointerTest, AShortTapClicks) {
    glm::vec2 at{150, 150};
    Press(at);
    // One pixel short of the threshold, so the movement still counts as part of a tap.
    MoveTo(at + glm::vec2(events->pixelDragThreshold - 1, 0));
    Release(at + glm::vec2(events->pixelDragThreshold - 1, 0));
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up", "click"}));
    // The event keeps the place where the press began, not the place of the release.
    EXPECT_EQ(itemRecorder->seen.back().pressPosition, at);
}

TEST_F(PointerTest, MovingPastTheThresholdTurnsThePressIntoADrag) {
    // Only the list drags; the item only takes presses, as a button in a scroll view does.
    DestroyImmediate(itemRecorder);
    struct PressOnly : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        Log log;
        void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
        void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
        void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    };
    auto* press = item->gameObject()->AddComponent<PressOnly>();
    glm::vec2 from{150, 150}, to{150, 250};
    // Four steps of 25 pixels. The first already passes the threshold, and since the item has no
    // drag handler the drag goes to its parent, the list. The step that begins the drag also
    // delivers a drag event, which makes four of them.
    Drag(from, to, 4);
    EXPECT_EQ(press->log, (Log{"down", "up"})) << "the press ends when the drag starts, without a click";
    EXPECT_EQ(listRecorder->Without({"enter", "exit"}),
              (Log{"begin", "drag", "drag", "drag", "drag", "end"}));
    // Finds the data recorded with "begin" through the shared index of log and seen. It carries
    // both the original press position and the position after the first step, 150 + 25 = 175.
    const PointerEventData& begin = listRecorder->seen[static_cast<size_t>(
        std::find(listRecorder->log.begin(), listRecorder->log.end(), "begin") - listRecorder->log.begin())];
    EXPECT_EQ(begin.pressPosition, from);
    EXPECT_EQ(begin.position, glm::vec2(150, 175));
    EXPECT_EQ(listRecorder->seen.back().position, to);
    EXPECT_EQ(listRecorder->seen[listRecorder->seen.size() - 2].delta, glm::vec2(0, 25));
}

TEST_F(PointerTest, ADragOnTheObjectThatTookThePressKeepsThePressButIsNoClick) {
    // Two steps of 20 pixels that stay on the item, which spans y = 100 to 200. The release is
    // therefore over the pressed object, and the click is missing because of the drag. The up
    // comes before the end of the drag.
    Drag({150, 150}, {150, 190}, 2);  // the item handles drags itself
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClick) {
    // With a recorder on either object the long move would become a drag and end the press.
    // Without them the button keeps its press, and the place of the release decides about the
    // click.
    DestroyImmediate(listRecorder);
    DestroyImmediate(itemRecorder);
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Press({150, 150});
    // Outside the item, which spans x = 100 to 300 and y = 100 to 200, but still over the list.
    MoveTo({400, 600});
    Release({400, 600});
    EXPECT_EQ(clicks, 0);
    Press({150, 150});
    MoveTo({400, 600});
    MoveTo({160, 150});  // a button without a drag handler still clicks when released on it
    Release({160, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APointerTakenAwayEndsThePressAndTheDragWithoutAClick) {
    Press({150, 150});
    // Post is followed by a step so that the event is handled before the log is read. The cancel
    // gives the pressed object its up, so that it does not stay pressed.
    Post(PointerPhase::Cancel, {150, 150}, false);
    world.Step();
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up"}));
    Release({150, 150});  // a release after it is no click either
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up"}));

    itemRecorder->log.clear();
    // The same with a drag under way: one move of 40 pixels begins it, and the cancel closes both
    // the press and the drag, in the order of an ordinary release.
    Press({150, 150});
    MoveTo({150, 190});
    Post(PointerPhase::Cancel, {150, 190}, false);
    world.Step();
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "begin", "drag", "up", "end"}));
}

TEST_F(PointerTest, HoverFollowsThePointerAndEndsWithTheRelease) {
    MoveTo({150, 150});  // a mouse moving without a button held
    EXPECT_EQ(itemRecorder->log, (Log{"enter"}));
    // Hover covers the parents too. Moving from the item to a bare part of the list therefore
    // gives the item an exit and the list nothing new.
    EXPECT_EQ(listRecorder->log, (Log{"enter"}));
    MoveTo({400, 400});
    EXPECT_EQ(itemRecorder->log, (Log{"enter", "exit"}));
    EXPECT_EQ(listRecorder->log, (Log{"enter"})) << "still over the list";

    Click({150, 150});  // a finger lifted leaves nothing hovered
    EXPECT_EQ(itemRecorder->log.back(), "exit");
    EXPECT_EQ(listRecorder->log.back(), "exit");
}

TEST_F(PointerTest, ADisabledEventSystemIgnoresThePointerAndEndsAPressInProgress) {
    Press({150, 150});
    // Takes effect at once, without a step: the pressed item gets its up here, and the release
    // that follows finds no press to finish.
    events->SetEnabled(false);
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up"}));
    Release({150, 150});
    Click({150, 150});
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up"})) << "nothing reaches the UI";
    EXPECT_TRUE(events->IsPointerOverGameObject({150, 150})) << "the pointer test still answers for the game";
    events->SetEnabled(true);
    // A complete new tap works again and nothing of the earlier press or the ignored tap is caught
    // up on.
    Click({150, 150});
    EXPECT_EQ(itemRecorder->Without({"enter", "exit"}), (Log{"down", "up", "down", "up", "click"}));
}

TEST_F(PointerTest, IsPointerOverGameObjectFollowsTheLastPointerPosition) {
    // Leaves the item as the one element that takes rays, so (400, 600) is over nothing. The call
    // without arguments has to follow the pointer there even while the press is held.
    list->raycastTarget = false;
    Press({150, 150});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    MoveTo({400, 600});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->pointerPosition(), glm::vec2(400, 600));
}

TEST_F(PointerTest, PlatformPositionsAreFlippedIntoUiSpace) {
    PointerEvent e;
    e.phase = PointerPhase::Down;
    // The UI counts y upwards from the bottom of a window 960 high, so 810 from the top becomes
    // 150. Without the conversion the press would land on the list at y = 810 and miss the item.
    e.position = {150, 960 - 150};  // y down from the top of the window
    Input::Feed(e);
    world.Step();
    EXPECT_EQ(itemRecorder->Without({"enter"}), (Log{"down"}));
    EXPECT_EQ(itemRecorder->seen.back().position, glm::vec2(150, 150));
}

TEST_F(PointerTest, TheUiHandlesTheFramesInputBeforeTheGameReadsIt) {
    struct GameInput : Component {
        EventSystem* events = nullptr;
        std::vector<bool> overUi;
        void Update() override {
            // Asks during Update, as game code does to ignore presses meant for the UI. The answer
            // is right only if the event system has already taken in this frame's pointer
            // position.
            if (Input::GetPointerDown()) overUi.push_back(events->IsPointerOverGameObject());
        }
    };
    auto* game = world.CreateGameObject("Game input")->AddComponent<GameInput>();
    game->events = events;
    world.Step();
    Press({150, 150});
    EXPECT_EQ(itemRecorder->Without({"enter"}), (Log{"down"}))
        << "the press reached the UI in the same frame";
    // The second press at (450, 800) is outside the item and the list now lets it through, so the
    // answer must be false. A position left over from the previous frame, (150, 150), would still
    // be over the item and give true.
    list->raycastTarget = false;
    Release({150, 150});
    Press({450, 800});
    EXPECT_EQ(game->overUi, (std::vector<bool>{true, false}));
}

}  // namespace
