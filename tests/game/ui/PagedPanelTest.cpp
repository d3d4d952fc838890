/*
 * Drives a paged panel, its scroll view and its row of markers through clicks, swipes, jumps and
 * glides. Build makes the whole hierarchy by hand, and the tests then act on the panel or the view
 * and read back the page number, the marker colours and the normalized position. Page and markers
 * change at once, while the position follows over later frames, so tests check the first before
 * RunGlide and the second after it. Horizontal positions run from 0 to 1 and vertical ones from 1
 * to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/PageMarker.h"
#include "game/ui/PagedPanelControl.h"
#include "game/ui/ScrollRectExtension.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Counts the two overridable reactions, so a test can tell how often the back key and the buttons
// got through.
struct CountingPanel : PagedPanelControl {
    int escapes = 0, resets = 0;
    void EscapePressed() override { ++escapes; }
    void ResetPressed() override { ++resets; }
};

// A paged panel: a 500 x 500 viewport whose content holds pages of the same size, markers in a
// row below, exit and reset buttons.
class PagedPanelTest : public UiGameFixture {
protected:
    // Links and templates are set before Initialize, and pages are made after it from the
    // templates. Calling Build again points root, panel and view at a new hierarchy; the looping
    // tests destroy the old root first.
    void Build(bool verticalView, int pageTotal) {
        root = Box("Paged", {0, 0}, {1080, 1920}, nullptr, false);
        panel = root->AddComponent<CountingPanel>();
        auto* viewObj = Box("View", {290, 700}, {500, 500}, root);
        view = viewObj->AddComponent<ScrollRectExtension>();
        view->horizontal = !verticalView;
        view->vertical = verticalView;
        auto* content = Box("Content", {0, 0}, {500, 500}, viewObj, false);
        // The two branches yield different pointer types, so one is cast to the common base and
        // the other converts to it.
        LayoutGroup* layout = verticalView ? static_cast<LayoutGroup*>(content->AddComponent<VerticalLayoutGroup>())
                                           : content->AddComponent<HorizontalLayoutGroup>();
        // The content grows with its pages: five of 500 make 2500, which leaves 2000 to scroll in
        // a viewport of 500.
        layout->fitToChildren = true;
        if (verticalView) content->GetComponent<RectTransform>()->pivot = {0, 1};
        auto* markers = Box("Markers", {290, 500}, {500, 100}, root, false);
        markers->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        auto* exit = Box("Exit", {0, 1800}, {100, 100}, root)->AddComponent<Button>();
        auto* reset = Box("Reset", {200, 1800}, {100, 100}, root)->AddComponent<Button>();

        panel->swipeControll = view;
        panel->pageMarkersParent = markers;
        panel->btnExit = exit;
        panel->btnReset = reset;
        // The template's function runs on a new object for each page and gives it its size and
        // image.
        panel->pageTemplate = {"Page", [](GameObject& page) {
                                   page.AddComponent<RectTransform>()->sizeDelta = {500, 500};
                                   page.AddComponent<Image>();
                               }};
        // Captures this because the caption is created through the fixture's scene, as a child of
        // the marker object.
        panel->pageMarkerTemplate = {"Marker", [this](GameObject& m) {
                                         m.AddComponent<RectTransform>()->sizeDelta = {80, 80};
                                         auto* border = m.AddComponent<Image>();
                                         auto* btn = m.AddComponent<Button>();
                                         auto* label = scene.CreateObject("Caption", &m);
                                         label->AddComponent<RectTransform>()->Stretch();
                                         auto* marker = m.AddComponent<PageMarker>();
                                         marker->btn = btn;
                                         marker->borderImage = border;
                                         marker->caption = label->AddComponent<Text>();
                                     }};
        panel->Initialize();
        for (int i = 0; i < pageTotal; ++i) panel->CreateNewPage();
        // The count is a value of its own beside the pages built; the swipe test sets it to 0 with
        // five pages present.
        panel->pageCount = pageTotal;
        scene.Step(1.0f / 60);  // lay the content out
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (auto& m : panel->pagesMarkers) out.push_back(m->caption->text);
        return out;
    }
    // Compares with kSelected exactly, so a marker in any other colour counts as not selected.
    std::vector<bool> Selected() const {
        std::vector<bool> out;
        for (auto& m : panel->pagesMarkers) out.push_back(m->borderImage->color == kSelected);
        return out;
    }
    // With n pages, page p sits at p / (n - 1) horizontally and at 1 - p / (n - 1) vertically:
    // page 1 of 5 is at 0.25 or at 0.75.
    float H() const { return view->horizontalNormalizedPosition(); }
    float V() const { return view->verticalNormalizedPosition(); }
    // A glide moves 0.01 a frame, so 150 frames outlast even a move over the full range of 1.
    void RunGlide() { scene.StepFrames(150); }
    // Ends a swipe with an empty event. The tests move the view's position beforehand, and the
    // snap follows from that movement, not from pointer data.
    void EndDrag() {
        PointerEventData e;
        view->OnEndDrag(e);
    }

    GameObject* root = nullptr;
    CountingPanel* panel = nullptr;
    ScrollRectExtension* view = nullptr;
};

TEST_F(PagedPanelTest, EveryMarkerShowsItsPageNumber) {
    Build(false, 5);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Indexes count from 0 while the captions count from 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->pagesMarkers[i]->index, i);
    EXPECT_EQ(panel->ContentPanel->name, "Content");
    EXPECT_EQ(view->content.get(), panel->ContentPanel->GetComponent<RectTransform>());
    EXPECT_EQ(panel->ContentPanel->childCount(), 5u);
}

TEST_F(PagedPanelTest, ClickingAMarkerGlidesToItsPageAndSelectsOnlyIt) {
    Build(false, 5);
    auto* marker = panel->pagesMarkers[2].get();
    EXPECT_EQ(events().Click(marker->gameObject), "");
    // Checked before any glide frame: the click itself moves the selection and the page number.
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(view->curPageNo, 2);
    RunGlide();
    EXPECT_FLOAT_EQ(H(), 0.5f);
    // The content shows the third page in the viewport.
    auto vr = view->gameObject->GetComponent<RectTransform>()->WorldRect();
    auto page = panel->pages[2]->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(page.x, vr.x, 1e-2);
}

TEST_F(PagedPanelTest, JumpsToPagePositions) {
    // Asking the view for page 9 of five ends on the last one, index 4, at position 1 horizontally
    // and 0 vertically.
    struct Case {
        bool vertical;
        int page, expectPage;
        float position;
    } cases[] = {
        {false, 2, 2, 0.5f}, {true, 2, 2, 0.5f}, {false, 9, 4, 1.0f}, {true, 9, 4, 0.0f}, {true, 0, 0, 1.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.page);
        Build(c.vertical, 5);
        view->SendToPageFromParent(c.page);
        EXPECT_EQ(view->curPageNo, c.expectPage);
        EXPECT_FLOAT_EQ(c.vertical ? V() : H(), c.position);
        // A jump also updates the remembered position, so it agrees with where the view now
        // stands.
        EXPECT_FLOAT_EQ(c.vertical ? view->_lastPostinionY : view->_lastPostinionX, c.position);
        scene.Destroy(root);
        // Destroyed objects go only at the flush; without it the old panel would still be there
        // when the next one is built.
        scene.FlushDestroys();
    }
}

TEST_F(PagedPanelTest, GlideRisesOneSpeedStepPerFrameAndEndsExactly) {
    Build(false, 5);
    panel->SetPageActive(1);
    EXPECT_FLOAT_EQ(H(), 0.25f);
    view->SendToPage(3);
    EXPECT_FLOAT_EQ(H(), 0.25f);  // the first step sets the position the view has
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        scene.Step(1.0f / 60);
        seen.push_back(H());
    }
    // Page 1 sits at 0.25, and each frame adds 0.01.
    EXPECT_NEAR(seen[0], 0.26f, 1e-5);
    EXPECT_NEAR(seen[1], 0.27f, 1e-5);
    EXPECT_NEAR(seen[2], 0.28f, 1e-5);
    // 49 frames so far give about 0.25 + 0.49 = 0.74, just short of page 3. Five more pass the
    // end.
    scene.StepFrames(46);
    EXPECT_LT(H(), 0.75f);
    scene.StepFrames(5);
    // An exact comparison: the glide finishes on the target itself, not on a sum of rounded steps.
    EXPECT_EQ(H(), 0.75f);
    EXPECT_EQ(view->curPageNo, 3);

    // Vertically the same move falls from the top.
    Build(true, 5);
    panel->SetPageActive(1);
    EXPECT_FLOAT_EQ(V(), 0.75f);
    panel->SendToPage(3);
    scene.Step(1.0f / 60);
    // Page 1 is at 0.75 and page 3 at 0.25, so the first frame goes down to 0.74.
    EXPECT_NEAR(V(), 0.74f, 1e-5);
    RunGlide();
    EXPECT_EQ(V(), 0.25f);
}

TEST_F(PagedPanelTest, SwipesSnapToTheNextPageOrBack) {
    // Neighbouring pages of five are 0.25 apart. A move of 0.05 falls back and one of 0.08 turns
    // the page, so the limit lies between them and well below half a page.
    struct Case {
        const char* what;
        bool vertical;
        int from;
        float move;  // normalized change of the position during the swipe
        int expectPage;
        int pageCount;
    } cases[] = {
        {"short swipe settles back", false, 2, 0.05f, 2, 5},
        {"long swipe forward", false, 2, 0.08f, 3, 5},
        {"long swipe back", false, 2, -0.08f, 1, 5},
        {"past the last page", false, 4, 0.08f, 4, 5},
        {"before the first page", false, 0, -0.08f, 0, 5},
        {"vertical: down is forward", true, 1, -0.08f, 2, 5},
        {"vertical: up is back", true, 1, 0.08f, 0, 5},
        {"unset page count stops at the last page built", false, 4, 0.08f, 4, 0},
        {"unset page count still moves forward", false, 1, 0.08f, 2, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.vertical, 5);
        // Replaces the count that Build set. With 0 the view has to go by the pages that exist.
        panel->pageCount = c.pageCount;
        panel->SetPageActive(c.from);
        if (c.vertical)
            view->SetVerticalNormalizedPosition(V() + c.move);
        else
            view->SetHorizontalNormalizedPosition(H() + c.move);
        EndDrag();
        EXPECT_EQ(view->curPageNo, c.expectPage);
        // Five markers exist whatever the page count says, so the expected list has five entries.
        std::vector<bool> sel(5, false);
        sel[c.expectPage] = true;
        EXPECT_EQ(Selected(), sel);
        RunGlide();
        float want = c.vertical ? ScrollRectExtension::VerticalPosition(c.expectPage, 5)
                                : ScrollRectExtension::HorizontalPosition(c.expectPage, 5);
        EXPECT_FLOAT_EQ(c.vertical ? V() : H(), want);
        scene.Destroy(root);
        scene.FlushDestroys();
    }
}

TEST_F(PagedPanelTest, APointerSwipeTurnsThePage) {
    Build(false, 5);
    panel->SetPageActive(0);
    // 2000 units of spare content: a drag of 200 to the left moves the view by 0.1.
    EXPECT_EQ(events().Drag(view->gameObject, {-200, 0}), "");
    // The 0.1 is less than half the distance to the next page, yet above the 0.08 that already
    // turns one.
    EXPECT_EQ(view->curPageNo, 1);
    RunGlide();
    EXPECT_FLOAT_EQ(H(), 0.25f);
}

TEST_F(PagedPanelTest, ASinglePageSitsAtZero) {
    // With one page the formula p / (n - 1) would be 0 / 0. The position must be a plain 0 in both
    // directions, even vertically, where the first of several pages sits at 1.
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        Build(vertical, 1);
        view->SendToPageFromParent(0);
        EXPECT_EQ(vertical ? V() : H(), 0.0f);
        // Page 3 does not exist here, so the request ends on page 0.
        view->SendToPage(3);
        RunGlide();
        float p = vertical ? V() : H();
        EXPECT_FALSE(std::isnan(p));
        EXPECT_EQ(p, 0.0f);
        EXPECT_EQ(view->curPageNo, 0);
        scene.Destroy(root);
        scene.FlushDestroys();
    }
}

TEST_F(PagedPanelTest, MarkerColoursFollowTheCurrentPageLink) {
    Build(false, 3);
    // A colour set by hand shows whether the call writes to the markers at all.
    for (auto& m : panel->pagesMarkers) m->borderImage->color = {0, 0, 1, 1};
    panel->ApplyMarkerColor();  // no current page: nothing changes
    for (auto& m : panel->pagesMarkers) EXPECT_EQ(m->borderImage->color, Color(0, 0, 1, 1));
    panel->currentPage = panel->pages[1];
    panel->ApplyMarkerColor();
    // The link points at the second page, yet the first marker is selected, while the view is
    // still on page 0. The link decides whether colours are written, not which marker gets the
    // selected one.
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(panel->pagesMarkers[1]->borderImage->color, kCommon);
}

TEST_F(PagedPanelTest, BackKeyAndExitButtonCallEscapePressed) {
    Build(false, 2);
    // The key is only queued here and is delivered during the frames that follow.
    events().QueueBackKey();
    scene.StepFrames(3);
    EXPECT_EQ(panel->escapes, 1);
    EXPECT_EQ(events().Click(panel->btnExit->gameObject), "");
    EXPECT_EQ(events().Click(panel->btnReset->gameObject), "");
    // One from the back key and one from the exit button; the reset button has its own count.
    EXPECT_EQ(panel->escapes, 2);
    EXPECT_EQ(panel->resets, 1);
    // A second Initialize adds no second listener; an inactive panel ignores the key.
    panel->Initialize();
    events().Click(panel->btnExit->gameObject);
    EXPECT_EQ(panel->escapes, 3);
    root->SetActive(false);
    events().QueueBackKey();
    scene.StepFrames(2);
    EXPECT_EQ(panel->escapes, 3);
}

TEST_F(PagedPanelTest, ClearRemovesPagesAndMarkersAndBadIndexesAreRefused) {
    Build(false, 3);
    // The panel refuses an index without a marker and logs a warning, unlike the view, which
    // settles for the last page.
    panel->SendToPage(7);
    EXPECT_TRUE(Debug::Contains(LogType::Warning, "no page marker 7"));
    EXPECT_EQ(view->curPageNo, 0);
    // The marker row itself outlives Clear, which removes only its children.
    auto* markers = panel->pageMarkersParent.get();
    panel->Clear();
    scene.FlushDestroys();
    EXPECT_TRUE(panel->pages.empty());
    EXPECT_TRUE(panel->pagesMarkers.empty());
    EXPECT_EQ(panel->ContentPanel->childCount(), 0u);
    EXPECT_EQ(markers->childCount(), 0u);
    // New pages number from 1 again.
    panel->CreateNewPage();
    EXPECT_EQ(Captions(), std::vector<std::string>{"1"});
}

TEST_F(PagedPanelTest, AScrollViewWithoutAPanelLogsAndStays) {
    auto* lone = Box("Lone", {0, 0}, {100, 100})->AddComponent<ScrollRectExtension>();
    // Not the starting value 0, so a call that wrongly reset or moved the page would show.
    lone->curPageNo = 2;
    lone->SendToPageFromParent(1);
    lone->SendToPage(1);
    EXPECT_EQ(lone->curPageNo, 2);
    EXPECT_TRUE(Debug::Contains("SendToPageFromParent error ="));
    EXPECT_TRUE(Debug::Contains("SendToPage error ="));
}

TEST_F(PagedPanelTest, PanelInitialisesOnceOnShowOrEnable) {
    auto* obj = Box("Panel", {0, 0}, {10, 10});
    // Inactive before the component is added, so that adding it does not initialise the panel yet.
    obj->SetActive(false);
    auto* p = obj->AddComponent<PanelControl>();
    EXPECT_FALSE(p->isInitialized);
    p->Show();
    EXPECT_TRUE(p->isInitialized);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(p->gm.get(), &gm());
    p->Disable();
    EXPECT_FALSE(obj->activeSelf());
    // Clearing the link makes a second initialisation visible: it would set gm again.
    p->gm = nullptr;
    p->Enable("Menu");  // initialised already: the link is not set again
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_FALSE(p->gm);
}

}  // namespace
