/*
 * Drives the interface widgets through their public calls, through simulated clicks and through
 * stepped frames, then checks stored values, raised events and what the linked images show. Values
 * such as a toggle's state or a group's alpha can be read straight after the call, while button
 * tints and fades need a frame or a direct LateUpdate. Each fixture test builds its own small tree
 * under the canvas, and a parent matters wherever groups or layouts act on what lies below them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, CanvasGroupAlphaIsClampedAndNestedGroupsMultiply) {
    auto* outer = Box("Outer", {0, 0}, {100, 100});
    auto* inner = Box("Inner", {0, 0}, {50, 50}, outer);
    auto* go = outer->AddComponent<CanvasGroup>();
    auto* gi = inner->AddComponent<CanvasGroup>();
    struct Case {
        float set, stored;
    } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.7f, 1}};
    // Values outside 0 to 1 are stored as the nearer end, so -0.5 reads back as 0 and 1.7 as 1.
    for (auto& c : cases) {
        go->SetAlpha(c.set);
        EXPECT_EQ(go->alpha(), c.stored);
    }
    go->SetAlpha(0.5f);
    gi->SetAlpha(0.5f);
    auto* img = inner->GetComponent<Image>();
    img->color.a = 0.8f;
    // The image's own alpha is multiplied by every group above it and on its object: 0.8 * 0.5 *
    // 0.5 = 0.2.
    EXPECT_FLOAT_EQ(img->DrawAlpha(), 0.2f);
    // The inner group still allows interaction, but one refusing group on the way up is enough.
    // The canvas lies above the refusing group and is not affected.
    go->interactable = false;
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(inner));
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(outer->parent()));
}

// The group lookup skips objects that never held a group; it must still see a group added to an
// ancestor late, stop seeing it once disabled or destroyed, and the button's look must follow.
TEST_F(WidgetsTest, ButtonsFollowGroupsAddedDisabledAndDestroyedUpTheTree) {
    auto* panel = Box("Panel", {0, 0}, {100, 100});
    auto* row = Box("Row", {0, 0}, {100, 20}, panel);
    auto* button = Box("Ok", {0, 0}, {40, 20}, row)->AddComponent<Button>();
    auto* look = button->gameObject->GetComponent<Image>();
    button->targetGraphic = look;
    // The button sets its tint during a frame, so one must pass before the normal tint is read for
    // later comparison.
    scene.StepFrames(1);
    EXPECT_TRUE(button->IsInteractable());
    const Color normal = look->tint;

    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    scene.StepFrames(1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(row));
    EXPECT_EQ(look->tint, button->disabledColor);

    // No frame is stepped between these checks: the answer must follow the group's enabled state
    // at once, even though the tint waits for a frame.
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    group->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
    Destroy(group);
    scene.StepFrames(2);  // gone at the end of the first frame, the look follows in the next
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(look->tint, normal);
}

TEST_F(WidgetsTest, FadesOfGroupsImagesAndLabels) {
    auto* o = Box("Panel", {0, 0}, {100, 100});
    auto* g = o->AddComponent<CanvasGroup>();
    auto* img = o->GetComponent<Image>();
    // The last argument leaves out the image, so the label's object carries the text as its only
    // graphic.
    auto* label = Box("Label", {0, 0}, {10, 10}, o, false)->AddComponent<Text>();
    g->SetAlpha(0);
    bool done = false;
    g->Fade(1, 0.2f).OnComplete([&] { done = true; });
    img->Fade(0, 0.5f).SetEase(Ease::Linear);
    label->Fade(0.5f, 0.5f).SetEase(Ease::Linear);
    // Fifteen frames are 0.25 s. The group's 0.2 s fade is over, the image is halfway from 1 to 0
    // at 0.5, and the label is halfway from 1 to 0.5 at 0.75.
    scene.StepFrames(15);
    EXPECT_FLOAT_EQ(g->alpha(), 1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(label->color.a, 0.75f, 1e-4);
    // With time scaled to zero, a further 60 frames must not move the unfinished fades.
    scene.time.timeScale = 0;
    scene.StepFrames(60);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
}

TEST_F(WidgetsTest, ToggleRaisesOnRealChangesOnly) {
    auto* o = Box("Toggle", {0, 0}, {100, 100});
    auto* check = Box("Check", {0, 0}, {100, 100}, o)->GetComponent<Image>();
    auto* t = o->AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    t->SetIsOn(false);  // already off
    t->SetIsOn(true);
    t->SetIsOn(true);
    // The silent setter changes the value and hides the check mark but adds nothing to the list.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(events().Click(o), "");
    // One entry comes from the first SetIsOn(true) and one from the click, which finds the toggle
    // off after the silent change. The repeated calls add none.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());
    t->interactable = false;
    // A toggle that is not interactable refuses the press, reports false and keeps its value.
    EXPECT_FALSE(t->Press());
    EXPECT_TRUE(t->isOn());

    // A check mark linked after the toggle woke follows the value too.
    auto* late = Box("Late", {0, 200}, {100, 100})->AddComponent<Toggle>();
    auto* mark = Box("Mark", {0, 0}, {100, 100}, late->gameObject)->GetComponent<Image>();
    late->graphic = mark;
    // The toggle is already off, so the value does not change here, yet the newly linked mark must
    // still be hidden to match.
    late->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
}

TEST_F(WidgetsTest, SliderClampsAndNotifiesChanges) {
    auto* o = Box("Slider", {100, 0}, {400, 50});
    auto* s = o->AddComponent<Slider>();
    s->SetMaxValue(100);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set, value;
    } cases[] = {{40, 40}, {40, 40}, {-5, 0}, {150, 100}};
    // Limiting to 0 to 100 comes before the comparison with the old value: the second 40 raises
    // nothing, while -5 and 150 are announced as 0 and 100.
    for (auto& c : cases) {
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.value);
    }
    EXPECT_EQ(seen, (std::vector<float>{40, 0, 100}));
    // The slider spans x 100 to 500, so a click at 200 gives (200 - 100) / 400 = 0.25, or 25 of
    // 100.
    events().ClickAt({200, 25});  // a quarter along
    EXPECT_FLOAT_EQ(s->value(), 25);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
}

TEST_F(WidgetsTest, ButtonLookFollowsItsStateWithoutTouchingItsColour) {
    auto* o = Box("Btn", {0, 0}, {100, 100});
    auto* img = o->GetComponent<Image>();
    img->sprite = "button";
    img->color = Color::Hex(0x336699);  // set by game code; the state tint multiplies it
    auto* b = o->AddComponent<Button>();
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->disabledSprite = "button_disabled";
    struct Case {
        const char* what;
        bool interactable, pressed;
        Color tint;
        const char* sprite;
    } cases[] = {
        {"normal", true, false, b->normalColor, "button"},
        {"pressed", true, true, {0.5f, 0.5f, 0.5f, 1}, "button"},
        {"disabled: its own sprite, no tint", false, false, b->normalColor, "button_disabled"},
        {"normal again", true, false, b->normalColor, "button"},
    };
    // The rows share one button and run in order, so the last row proves that the normal sprite
    // comes back after the disabled one.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        b->interactable = c.interactable;
        PointerEventData e;
        if (c.pressed)
            b->OnPointerDown(e);
        else
            b->OnPointerUp(e);
        // The look is applied in LateUpdate, called directly here so that no other frame work
        // takes part.
        b->LateUpdate();
        // With a disabled sprite set, the tint stays at normalColor when the button is disabled,
        // so the sprite is not darkened as well.
        EXPECT_EQ(img->tint, c.tint);
        EXPECT_EQ(img->sprite, c.sprite);
        EXPECT_EQ(img->color, Color::Hex(0x336699));
    }
}

TEST_F(WidgetsTest, LayoutGroupsPlaceChildrenInOrder) {
    auto* row = Box("Row", {0, 0}, {1000, 200});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 20, 20};
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleLeft;
    auto* a = Box("A", {0, 0}, {100, 100}, row);
    auto* hidden = Box("Hidden", {0, 0}, {100, 100}, row);
    hidden->SetActive(false);
    auto* b = Box("B", {0, 0}, {200, 60}, row);
    // A starts at the left padding of 10, and B at 10 + 100 + 5 = 115, because the inactive child
    // takes neither width nor spacing. Each is centred by its own height: (200 - 100) / 2 = 50 and
    // (200 - 60) / 2 = 70.
    h->Apply();
    EXPECT_EQ(a->GetComponent<RectTransform>()->WorldRect(), (Rect{10, 50, 100, 100}));
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldRect(), (Rect{115, 70, 200, 60}));

    auto* col = Box("Col", {0, 0}, {300, 100});
    // With the pivot on the top edge, fitting the height moves the bottom and leaves the top at
    // 1000.
    col->GetComponent<RectTransform>()->pivot = {0, 1};
    col->GetComponent<RectTransform>()->SetAnchoredPosition({0, 1000});
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->fitToChildren = true;
    v->childControlCross = true;
    auto* r1 = Box("R1", {0, 0}, {50, 80}, col);
    auto* r2 = Box("R2", {0, 0}, {50, 80}, col);
    // The fitted height is 80 + 10 + 80 = 170, so the column reaches down to 830. The first child
    // takes the top 80, the second follows below the gap of 10, and both are widened from 50 to
    // the column's 300.
    v->Apply();
    EXPECT_EQ(col->GetComponent<RectTransform>()->WorldRect(), (Rect{0, 830, 300, 170}));
    EXPECT_EQ(r1->GetComponent<RectTransform>()->WorldRect(), (Rect{0, 920, 300, 80}));
    EXPECT_EQ(r2->GetComponent<RectTransform>()->WorldRect(), (Rect{0, 830, 300, 80}));
}

TEST(TextTest, StripsOnlyMarkupTags) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=#00FF00>5</color> left", "5 left"},
        {"a < b > c", "a < b > c"},
        {"<b>bold</b>", "bold"},
        {"3 nights \n left.", "3 nights \n left."},
    };
    // Angle brackets alone do not make a tag: the spaced comparison signs and the line break must
    // come through untouched.
    for (auto& c : cases) EXPECT_EQ(Text::StripTags(c.in), c.out);
}

}  // namespace
