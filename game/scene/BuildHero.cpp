/*
 * Puts the hero into the world and builds three hidden dialog panels: the hero's skills, the camp
 * purchases and the help text. BuildHero is the entry point; it picks one parent for the panels
 * and hands it to a builder for each, which creates the widgets and stores them in the fields of
 * the panel's controller. Finished controllers are registered with the dialog container, so the
 * game manager and its container have to be in the context beforehand. The board and route
 * builders later look the hero's component up in the scene, so they must run after this.
 */
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/menus/HelpPanelControl.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/scene/UiParts.h"
#include "game/scene/WildlifeParts.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/ui/DialogControl.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
using namespace uiparts;

namespace {
constexpr int kHeroSortingOrder = 50;  // above the tile maps and their objects

// The panel comes back inactive, so callers attach the controller and fill its fields while it is
// hidden. The title is 80 narrower than the panel, for example 780 on a width of 860.
GameObject* Panel(SceneContext& ctx, const char* name, GameObject* parent, Vector2 size, const char* title) {
    auto* panel = Rect(ctx.scene, name, parent, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(panel, "panel");
    Label(ctx.scene, "Title", panel, {0.5f, 1}, {0, -70}, {size.x - 80, 90}, 64)->text = title;
    panel->SetActive(false);
    return panel;
}

// A row: a caption on the left, a value label, and optionally a button on the right.
ui::Text* Row(SceneContext& ctx, GameObject* panel, const char* name, float y, const char* caption) {
    // The name is a prefix that keeps the children of one panel distinct: "Power" gives
    // PowerCaption and PowerValue. Only the value label is returned, as the caption never changes.
    Label(ctx.scene, std::string(name) + "Caption", panel, {0.5f, 1}, {-170, y}, {420, 90}, 48,
          ui::TextAnchor::MiddleLeft)
        ->text = caption;
    return Label(ctx.scene, std::string(name) + "Value", panel, {0.5f, 1}, {120, y}, {160, 90}, 52);
}

void BuildTobrinPanel(SceneContext& ctx, GameObject* parent, DialogControl* dialogs) {
    auto* panel = Panel(ctx, "TobrinInfo", parent, {860, 900}, "Tobrin");
    auto* p = panel->AddComponent<TobrinInfoPanel>();
    LinkHeroPanel(*p);
    p->freeSkillPointValue = Row(ctx, panel, "Points", -200, "Skill points");
    p->powerValue = Row(ctx, panel, "Power", -320, "Power");
    // Shares the row's y of -320, so moving the row means moving its button too; the same holds
    // for the speed row.
    p->btnPowerUp = MakeButton(ctx.scene, "PowerUp", panel, {0.5f, 1}, {300, -320}, {120, 110}, "", "+");
    p->speedValue = Row(ctx, panel, "Speed", -440, "Speed");
    p->btnSpeedUp = MakeButton(ctx.scene, "SpeedUp", panel, {0.5f, 1}, {300, -440}, {120, 110}, "", "+");
    p->Accept = MakeButton(ctx.scene, "Accept", panel, {0.5f, 0}, {0, 120}, {360, 130}, "", "OK");
    // Without a container the panel still exists under the canvas, but no dialog slot refers to
    // it.
    if (dialogs) dialogs->tobrinInfoPanel = p;
}

void BuildCampPanel(SceneContext& ctx, GameObject* parent, DialogControl* dialogs) {
    auto* panel = Panel(ctx, "CampInfo", parent, {920, 1380}, "Camp");
    auto* p = panel->AddComponent<CampInfoControl>();
    p->_fireLevelText = Label(ctx.scene, "FireLevel", panel, {0.5f, 1}, {0, -180}, {700, 80}, 52);

    // Builds one purchase entry and returns its Buy button, handing the price label back through a
    // pointer that must not be null; noteLabel may be null when the note stays fixed. Offsets
    // derive from y: at -300 the note sits at -375 and the icon, price and button at -335.
    auto entry = [&](const char* name, float y, const char* caption, const char* note, engine::ui::Text** price,
                     engine::ui::Text** noteLabel) {
        Label(ctx.scene, std::string(name) + "Caption", panel, {0.5f, 1}, {-220, y}, {380, 70}, 48,
              ui::TextAnchor::MiddleLeft)
            ->text = caption;
        // Room for a note of two lines, written from just under the caption.
        auto* n = Label(ctx.scene, std::string(name) + "Note", panel, {0.5f, 1}, {-220, y - 75}, {380, 80}, 32,
                        ui::TextAnchor::UpperLeft);
        n->text = note;
        n->fontStyle = ui::FontStyle::Normal;
        if (noteLabel) *noteLabel = n;
        AddImage(Rect(ctx.scene, std::string(name) + "WoodIcon", panel, {0.5f, 1}, {30, y - 35}, {70, 70}), "icon_wood")
            ->preserveAspect = true;
        *price = Label(ctx.scene, std::string(name) + "Price", panel, {0.5f, 1}, {115, y - 35}, {100, 80}, 48);
        return MakeButton(ctx.scene, std::string(name) + "Buy", panel, {0.5f, 1}, {300, y - 35}, {200, 110}, "", "Buy");
    };
    // Both variables are reused by the entries, so each result has to be copied into its field
    // before the next call overwrites it.
    ui::Text* text = nullptr;
    ui::Text* note = nullptr;
    p->_btnFireUp = entry("Fire", -300, "Fire level", "a bigger, hungrier camp", &text, &note);
    p->_fireLevelPrice = text;
    p->_fireWoodPerLevel = note;
    p->_btnBuyAxe = entry("Axe", -520, "Axe", "half the work, +20% damage", &text, &note);
    p->_AxePriceText = text;
    p->_AxeMultiplyDamageText = note;
    p->_btnBuyBow = entry("Bow", -740, "Bow", "coming later", &text, nullptr);
    p->_BowPriceText = text;
    p->_btnBuyRope = entry("Rope", -960, "Rope", "coming later", &text, nullptr);
    p->_RopePriceText = text;
    p->_btnClose = MakeButton(ctx.scene, "Close", panel, {0.5f, 0}, {0, 110}, {360, 130}, "", "Close");
    if (dialogs) dialogs->campInfoPanel = p;
}

void BuildHelpPanel(SceneContext& ctx, GameObject* parent, DialogControl* dialogs) {
    // Tall enough for the ten lines, and raised a little, so it stays clear of the button row.
    auto* panel = Panel(ctx, "Help", parent, {980, 1440}, "How to survive");
    ui::RectTransform::Of(panel)->SetAnchoredPosition({0, 40});
    auto* p = panel->AddComponent<HelpPanelControl>();
    // Pointers to the controller's own fields, paired by index with the names below. A new line
    // needs an entry in both arrays and a higher loop count.
    engine::Ref<ui::Text>* lines[] = {&p->_rescue, &p->_dayLast, &p->_starvation, &p->_campLevel, &p->_pine,
                                      &p->_oak,    &p->_bear,    &p->_wolf,       &p->_fox,       &p->_rabbit};
    const char* names[] = {"Rescue", "DayLast", "Starvation", "CampLevel", "Pine",
                           "Oak",    "Bear",    "Wolf",       "Fox",       "Rabbit"};
    for (int i = 0; i < 10; ++i) {
        // Lines are 100 high at a step of 106, leaving a gap of 6; the first is at -180 and the
        // tenth at -180 - 9 * 106 = -1134.
        auto* t = Label(ctx.scene, names[i], panel, {0.5f, 1}, {0, -180.0f - i * 106.0f}, {880, 100}, 36,
                        ui::TextAnchor::MiddleLeft);
        t->fontStyle = ui::FontStyle::Normal;
        *lines[i] = t;
    }
    p->Close = MakeButton(ctx.scene, "Close", panel, {0.5f, 0}, {0, 90}, {360, 120}, "", "Close");
    if (dialogs) dialogs->help = p;
}
}  // namespace

void BuildHero(SceneContext& ctx) {
    GameObject* worldRoot = ctx.world ? ctx.world : ctx.root;
    auto* hero = ctx.scene.CreateObject("Tobrin", worldRoot);
    hero->localPosition = {0, 0.85f, 0};
    auto* sprite = hero->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteLibrary::Shared().Get("hero");
    sprite->sortingOrder = kHeroSortingOrder;
    hero->AddComponent<TobrinControl>();
    AddHeroCollider(hero);

    DialogControl* dialogs = ctx.gm ? ctx.gm->dialogControl.get() : nullptr;
    // The canvas is used only when there is no dialog container. If the chosen parent is null, the
    // hero is still created but the panels are skipped.
    GameObject* parent = dialogs ? dialogs->PanelParent() : ctx.canvas;
    if (parent) {
        BuildTobrinPanel(ctx, parent, dialogs);
        BuildCampPanel(ctx, parent, dialogs);
        BuildHelpPanel(ctx, parent, dialogs);
    }
}
