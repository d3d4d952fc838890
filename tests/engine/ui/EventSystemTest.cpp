/*
 * Sends simulated presses, moves, cancels and back keys into a UI scene and checks which object
 * gets the press, click or drag. Input takes two routes: direct calls such as ClickAt, PointerDown
 * and Drag act before they return, while the event system's Queue calls and the shared InputQueue
 * hold events until scene.Step delivers them. Buttons made by the fixture append their name to one
 * list, so its content shows who was clicked, how often and in what order. Tests that loop over
 * cases clear that list first, and those that use InputQueue empty it before and after, since it
 * is reached through a global accessor.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/InputQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Stands for a world object that takes presses and clicks. Set log before any event arrives: both
// handlers write through it without a null check.
struct Recorder : Component, IPointerClickHandler, IPointerDownHandler {
    std::vector<std::string>* log = nullptr;
    Vector3 lastWorld{};
    void OnPointerClick(PointerEventData& e) override {
        // Keeps the point that the world raycaster wrote to its out parameter, so a test can check
        // that it reaches the handler.
        lastWorld = e.worldPosition;
        log->push_back(gameObject->name + ":click");
    }
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject->name + ":down"); }
};

// Adds to the fixture a button factory and the list its buttons report to.
class EventSystemTest : public UiFixture {
protected:
    // Makes a 200 x 100 button at pos that records its name when clicked. The listener captures
    // the name pointer, not a copy of the text, so pass a literal or another string that outlives
    // the button.
    Button* MakeButton(const char* name, Vector2 pos, GameObject* parent = nullptr) {
        auto* o = Box(name, pos, {200, 100}, parent);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener(o, &clicks, [this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostElementOrTheWorld) {
    // Under spans x 100..300, y 100..200 and Over x 150..350, y 150..250. They share x 150..300, y
    // 150..200, so (200,180) hits both while (120,120) hits Under alone.
    auto* under = MakeButton("Under", {100, 100});
    auto* over = MakeButton("Over", {150, 150});  // later sibling: drawn on top
    (void)under;
    std::vector<std::string> world;
    auto* ground = scene.CreateObject("Ground");
    auto* rec = ground->AddComponent<Recorder>();
    rec->log = &world;
    // The raycaster accepts every point and divides it by 100, so a click at (900,1500) must
    // arrive as world position (9,15,0).
    events().SetWorldRaycaster([&](Vector2 p, Vector3& wp) -> GameObject* {
        wp = {p.x / 100, p.y / 100, 0};
        return ground;
    });

    struct Case {
        Vector2 at;
        std::string expect;
    } cases[] = {
        {{120, 120}, "Under"},  // only the lower one there
        {{200, 180}, "Over"},   // both: the later sibling wins
        {{900, 1500}, "world"},
    };
    for (auto& c : cases) {
        clicks.clear();
        world.clear();
        events().ClickAt(c.at);
        if (c.expect == "world") {
            EXPECT_TRUE(clicks.empty());
            // The world object gets the full sequence, the press first and then the click, just as
            // a UI element would.
            EXPECT_EQ(world, (std::vector<std::string>{"Ground:down", "Ground:click"}));
            EXPECT_EQ(rec->lastWorld, Vector3(9, 15, 0));
        } else {
            EXPECT_EQ(clicks, std::vector<std::string>{c.expect});
            // A click that the UI took must not reach the world as well, not even as a press.
            EXPECT_TRUE(world.empty());
        }
    }

    // Inactive, a group that lets the pointer through, or one that is not interactable: skipped.
    over->gameObject->SetActive(false);
    clicks.clear();
    events().ClickAt({200, 180});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
    over->gameObject->SetActive(true);
    // The first pass turns off blocksRaycasts, the second interactable. Either one alone must be
    // enough for the click to fall through to Under.
    for (int variant = 0; variant < 2; ++variant) {
        auto* g = over->gameObject->AddComponent<CanvasGroup>();
        (variant == 0 ? g->blocksRaycasts : g->interactable) = false;
        clicks.clear();
        events().ClickAt({200, 180});
        EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
        // The group must be gone before the next pass. Otherwise the first pass's group would
        // still let the click through, and the second would pass without testing interactable.
        scene.Destroy(g);
        scene.FlushDestroys();
    }
}

// Sorting order outranks hierarchy order. Low comes later among the roots and would win at the
// shared point if only the hierarchy counted.
TEST_F(EventSystemTest, AHigherSortedCanvasIsOnTop) {
    auto* overlay = scene.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    overlay->AddComponent<RectTransform>();
    MakeButton("High", {100, 100}, overlay);
    scene.MoveRoot(overlay, 0);  // first in hierarchy order, still on top by its order
    MakeButton("Low", {100, 100});
    events().ClickAt({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"High"});
}

// A button that is itself not interactable still blocks the pointer, unlike one under a
// CanvasGroup that is not interactable, which is skipped. So neither the button below nor the
// world may see this click.
TEST_F(EventSystemTest, ADisabledButtonOnTopSwallowsTheClick) {
    MakeButton("Under", {100, 100});
    auto* over = MakeButton("Over", {150, 150});
    over->interactable = false;
    bool worldHit = false;
    events().SetWorldRaycaster([&](Vector2, Vector3&) -> GameObject* {
        // The flag records that the raycaster was asked at all, whatever it returns.
        worldHit = true;
        return nullptr;
    });
    events().ClickAt({200, 180});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(worldHit);
}

TEST_F(EventSystemTest, ALabelsClickReachesItsButtonAndAMovedReleaseIsNoClick) {
    auto* b = MakeButton("Ok", {100, 100});
    auto* label = Box("Label", {0, 0}, {200, 100}, b->gameObject, false);
    auto* t = label->AddComponent<Text>();
    // With this on, the text itself can take the hit, and the click has to climb from the label to
    // the parent that handles it.
    t->raycastTarget = true;
    t->text = "<color=#00FF00>OK</color>";
    // The caption is the text without its colour tags.
    EXPECT_EQ(b->Caption(), "OK");
    events().ClickAt({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    clicks.clear();
    // Press and release are sent apart so that the held state can be seen in between. The release
    // at (700,700) lies far outside the button's x 100..300, y 100..200, so it ends the press
    // without a click.
    events().PointerDown({150, 150});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->CurrentState(), Selectable::State::Pressed);
    events().PointerUp({700, 700});  // released elsewhere
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(clicks.empty());
}

// Click returns an empty string when it was accepted and otherwise a reason. Each refusal must
// name its cause and leave the listener uncalled.
TEST_F(EventSystemTest, ClickOnAnObjectIsRefusedWhenItCannotBePressed) {
    auto* b = MakeButton("Play", {100, 100});
    auto* panel = Box("Panel", {0, 0}, {10, 10});
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string refusal;  // fragment; "" = accepted
    } cases[] = {
        {"fine", [] {}, ""},
        {"not interactable", [&] { b->interactable = false; }, "not interactable"},
        {"inactive", [&] { b->gameObject->SetActive(false); }, "not active"},
        {"group off",
         [&] {
             auto* g = b->gameObject->AddComponent<CanvasGroup>();
             g->interactable = false;
         },
         "not interactable"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the case before left behind, so that each refusal comes from its own setup
        // alone.
        b->interactable = true;
        b->gameObject->SetActive(true);
        // Nothing removes the group added by the last case, so a case placed after it depends on
        // this reset.
        for (auto* g : b->gameObject->GetComponents<CanvasGroup>()) g->interactable = true;
        clicks.clear();
        c.setup();
        std::string r = events().Click(b->gameObject);
        if (c.refusal.empty()) {
            EXPECT_EQ(r, "");
            EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
        } else {
            EXPECT_NE(r.find(c.refusal), std::string::npos) << r;
            EXPECT_TRUE(clicks.empty());
        }
    }
    // The panel is active but has no click handler, which gives a refusal of its own.
    EXPECT_NE(events().Click(panel).find("nothing there takes a click"), std::string::npos);
}

// The recording listener was added first by MakeButton, so the name is in the list before the
// second listener throws. The exception must end up in the log and not escape from Step.
TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndInputGoesOn) {
    auto* b = MakeButton("Boom", {100, 100});
    b->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    events().QueuePointerDown({150, 150});
    events().QueuePointerUp({150, 150});
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "listener failed"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Boom"});
    // A throwing listener is not a refusal: the click was delivered, so the result is still empty.
    EXPECT_EQ(events().Click(b->gameObject), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Boom", "Boom"}));
}

// A child that fills the whole button does not count as covering it, but a later sibling over the
// full 1080 x 1920 layout does. Once that sibling stops being a raycast target, it no longer
// counts.
TEST_F(EventSystemTest, CoveringObjectNamesWhatAFingerWouldHitInstead) {
    auto* b = MakeButton("Play", {100, 100});
    auto* label = Box("Label", {0, 0}, {200, 100}, b->gameObject);  // an image inside: still the button
    (void)label;
    EXPECT_EQ(events().CoveringObject(b->gameObject), nullptr);
    auto* sheet = Box("Sheet", {0, 0}, {1080, 1920});
    EXPECT_EQ(events().CoveringObject(b->gameObject), sheet);
    sheet->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events().CoveringObject(b->gameObject), nullptr);
}

TEST_F(EventSystemTest, WindowInputIsTakenFromTheRenderQueueWithItsYFlipped) {
    InputQueue::Get().Clear();
    MakeButton("Low", {100, 100});  // layout y 100..200 = pixels 1720..1820 from the top
    int backs = 0;
    events().onBackKey.AddListener([&] { ++backs; });
    // Queue positions count y from the top: pixel 1770 becomes layout y 1920 - 1770 = 150, the
    // middle of the button.
    InputQueue::Get().PushPointer(InputKind::PointerDown, {150, 1770}, 0, &scene);
    InputQueue::Get().PushPointer(InputKind::PointerUp, {150, 1770}, 0, &scene);
    InputQueue::Get().PushBack();
    scene.Step(1.0f / 60);
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(events().pointerDown());
    // One step must drain the queue, with press, release and back key all handled in the same
    // frame.
    EXPECT_TRUE(InputQueue::Get().Empty());
    InputQueue::Get().Clear();
}

// One pointer is followed at a time, and a press whose release is lost never locks the
// interface: a press from another pointer takes over without clicking the old one, and a cancel
// lets go of it. Ids as the window gives them: 0 the mouse, touches new ids every time.
TEST_F(EventSystemTest, AStuckPressGivesWayToTheNextPointer) {
    auto* a = MakeButton("A", {100, 100});  // pixels 100..300 x 1720..1820 from the top
    auto* b = MakeButton("B", {600, 100});
    events();  // joins the frame before the first event
    struct Step {
        InputKind kind;
        int id;
        char button;  // 'A' or 'B'; unused for a cancel
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> clicks;
        bool downAfter;
    };
    using K = InputKind;
    // In the third case pointer 2 has taken over, so the release of pointer 1 changes nothing and
    // B stays held: no click, still down. In the last case the same id presses twice. The second
    // press first completes the old one, which clicks B, and the release then clicks A. A
    // different id taking over gives the old button no click.
    const Case cases[] = {
        {"a new touch after a lost release",
         {{K::PointerDown, 1, 'A'}, {K::PointerDown, 2, 'B'}, {K::PointerUp, 2, 'B'}},
         {"B"},
         false},
        {"the mouse after a stuck touch",
         {{K::PointerDown, 3, 'A'}, {K::PointerDown, 0, 'B'}, {K::PointerUp, 0, 'B'}},
         {"B"},
         false},
        {"a late release of the old pointer is not followed",
         {{K::PointerDown, 1, 'A'}, {K::PointerDown, 2, 'B'}, {K::PointerUp, 1, 'A'}},
         {},
         true},
        {"a cancel lets go without a click",
         {{K::PointerDown, 1, 'A'}, {K::Cancel, 0, 'A'}, {K::PointerUp, 1, 'A'}},
         {},
         false},
        {"a touch after a cancel",
         {{K::PointerDown, 1, 'A'}, {K::Cancel, 0, 'A'}, {K::PointerDown, 2, 'A'}, {K::PointerUp, 2, 'A'}},
         {"A"},
         false},
        {"the same pointer again still ends its old press first",
         {{K::PointerDown, 4, 'B'}, {K::PointerDown, 4, 'A'}, {K::PointerUp, 4, 'A'}},
         {"B", "A"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputQueue::Get().Clear();
        clicks.clear();
        for (const auto& s : c.steps) {
            // x 200 is the middle of A and 700 the middle of B, and pixel y 1770 is layout y 150
            // for both.
            const Vector2 at{s.button == 'A' ? 200.0f : 700.0f, 1770};
            if (s.kind == K::Cancel)
                InputQueue::Get().PushCancel();
            else
                InputQueue::Get().PushPointer(s.kind, at, s.id, &scene);
            // Stepping after each event gives it a frame of its own, so a held press has to
            // survive from one frame to the next.
            scene.Step(1.0f / 60);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(events().pointerDown(), c.downAfter);
        // Holds for every case, while B is left out here because the third case ends with it held.
        EXPECT_FALSE(a->pressed()) << "the old press was let go";
        // Whatever is still held ends here, for the next case.
        InputQueue::Get().PushCancel();
        scene.Step(1.0f / 60);
        EXPECT_FALSE(events().pointerDown());
        EXPECT_FALSE(b->pressed());
    }
    InputQueue::Get().Clear();
}

// A cancel in the middle of a drag ends the drag where the pointer was last seen.
TEST_F(EventSystemTest, ACancelEndsADragUnderWay) {
    // Counts clicks as well as drag events, so a cancel wrongly treated as a release would show
    // up.
    struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerClickHandler {
        int begins = 0, ends = 0, clicks = 0;
        Vector2 endAt{};
        void OnBeginDrag(PointerEventData&) override { ++begins; }
        void OnDrag(PointerEventData&) override {}
        void OnEndDrag(PointerEventData& e) override {
            ++ends;
            endAt = e.position;
        }
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* probe = Box("Strip", {0, 0}, {1080, 600})->AddComponent<DragProbe>();
    events().QueuePointerDown({500, 300});
    // Moving 60 units is enough to turn the press into a drag.
    events().QueuePointerMove({560, 300});
    events().QueuePointerCancel();
    scene.Step(1.0f / 60);
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // The cancel carries no position, so the end of the drag must report that of the last move.
    EXPECT_EQ(probe->endAt, (Vector2{560, 300}));
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_FALSE(events().pointerDown());
}

TEST_F(EventSystemTest, BackKeyIsDownForOneFrame) {
    int raised = 0;
    events().onBackKey.AddListener([&] { ++raised; });
    events().QueueBackKey();
    // Queuing alone changes nothing; the key reads as down only after the step that delivers it,
    // and the next step clears it without raising the event again.
    EXPECT_FALSE(events().GetBackKeyDown());
    scene.Step(1.0f / 60);
    EXPECT_TRUE(events().GetBackKeyDown());
    EXPECT_EQ(raised, 1);
    scene.Step(1.0f / 60);
    EXPECT_FALSE(events().GetBackKeyDown());
    EXPECT_EQ(raised, 1);
}

// Notes the scroll position when a drag ends, before the base class handles the event and could
// change it. The start value -1 lies outside 0..1, so it shows if no drag ever ended.
struct SnappingScroll : ScrollRect {
    int ends = 0;
    float hAtEnd = -1;
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        hAtEnd = horizontalNormalizedPosition();
        ScrollRect::OnEndDrag(e);
    }
};

TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentAndEndsTheDrag) {
    auto* view = Box("View", {0, 0}, {500, 500});
    auto* scroll = view->AddComponent<SnappingScroll>();
    scroll->vertical = false;
    // Content 2500 wide in a view 500 wide leaves 2000 to scroll, so 400 units of drag are 400 /
    // 2000 = 0.2 of the range.
    auto* content = Box("Content", {0, 0}, {2500, 500}, view, false);
    scroll->content = content->GetComponent<RectTransform>();
    scroll->SetHorizontalNormalizedPosition(0);

    EXPECT_EQ(events().Drag(view, {-400, 0}), "");
    // Drag runs from press to release within the call, with no step needed in between.
    EXPECT_EQ(scroll->ends, 1);
    EXPECT_NEAR(scroll->hAtEnd, 0.2f, 1e-5);  // 400 of 2000 spare
    EXPECT_NEAR(content->GetComponent<RectTransform>()->WorldRect().x, -400, 1e-3);
    EXPECT_FALSE(scroll->dragging());

    // A pointer drag through the queue, below the threshold, is a press and no drag.
    events().QueuePointerDown({250, 250});
    // Five units is too short to start a drag, so the count of ended drags stays at 1.
    events().QueuePointerMove({245, 250});
    events().QueuePointerUp({245, 250});
    scene.Step(1.0f / 60);
    EXPECT_EQ(scroll->ends, 1);
    events().QueuePointerDown({250, 250});
    events().QueuePointerMove({200, 250});
    events().QueuePointerMove({150, 250});
    events().QueuePointerUp({150, 250});
    scene.Step(1.0f / 60);
    EXPECT_EQ(scroll->ends, 2);
    // The drag covers 100 units from its press, adding 100 / 2000 = 0.05 to the earlier 0.2. The
    // exact sum also shows that the first move, which started the drag, counts in full and that
    // the short press before it scrolled nothing.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5);
}

}  // namespace
