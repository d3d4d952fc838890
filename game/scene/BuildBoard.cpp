#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/scene/BoardState.h"
#include "game/scene/Builders.h"
#include "game/survival/BoardLinks.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/WoodControl.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace Palette = engine::Palette;

namespace {
// An interface object: a rectangle of that size anchored at one point of its parent.
GameObject* Rect(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    auto* o = ctx.scene.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>()->Place(anchor, at, size);
    return o;
}

ui::Image* AddImage(GameObject* o, const std::string& sprite, engine::Color color = {1, 1, 1, 1}) {
    auto* img = o->AddComponent<ui::Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

ui::Text* AddText(GameObject* o, const std::string& text, float size, engine::Color color = Palette::Ink) {
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

ui::Text* Label(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size,
                float fontSize, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    auto* t = AddText(Rect(ctx, name, parent, anchor, at, size), "", fontSize);
    t->alignment = align;
    t->fontStyle = ui::FontStyle::Bold;
    return t;
}

// A button: its face image, then (optionally) an icon and a caption below it.
ui::Button* MakeButton(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                       Vector2 size, const std::string& icon, const std::string& caption = "") {
    auto* o = Rect(ctx, name, parent, anchor, at, size);
    AddImage(o, "button");
    auto* b = o->AddComponent<ui::Button>();
    if (!icon.empty()) {
        auto* i = Rect(ctx, "Icon", o, {0.5f, 0.5f}, {0, 4}, {size.x * 0.55f, size.y * 0.55f});
        AddImage(i, icon)->preserveAspect = true;
    }
    if (!caption.empty()) {
        auto* t = Rect(ctx, "Caption", o, {0.5f, 0.5f}, {0, 0}, size);
        AddText(t, caption, 40, Palette::Cream)->fontStyle = ui::FontStyle::Bold;
    }
    return b;
}

// Links a board part that another builder made, once it is a scene component.
template <class T>
void LinkPart(SceneContext& ctx, engine::Ref<T>& slot) {
    if constexpr (requires { sizeof(T); requires std::is_base_of_v<engine::Component, T>; }) {
        if (!slot) slot = ctx.scene.FindComponent<T>();
    }
}

// The message panel, registered with the dialog container under the container's object.
template <class D>
MessageControl* BuildMessages(SceneContext& ctx, D* dialogs, GameObject* fallbackParent) {
    GameObject* parent = fallbackParent;
    if constexpr (requires { dialogs->PanelParent(); })
        if (dialogs && dialogs->PanelParent()) parent = dialogs->PanelParent();
    auto* panel = Rect(ctx, "Messages", parent, {0.5f, 0.5f}, {0, 0}, {900, 700});
    AddImage(panel, "panel");
    panel->SetActive(false);
    auto* m = panel->AddComponent<MessageControl>();
    m->message = Label(ctx, "Text", panel, {0.5f, 0.5f}, {0, 90}, {800, 420}, 52);
    m->btnClose = MakeButton(ctx, "Close", panel, {0.5f, 0.5f}, {0, -230}, {420, 130}, "", "Next day");
    m->btnNewGame = MakeButton(ctx, "NewGame", panel, {0.5f, 0.5f}, {-215, -230}, {390, 130}, "", "New game");
    m->btnLoad = MakeButton(ctx, "Load", panel, {0.5f, 0.5f}, {215, -230}, {390, 130}, "", "Load day");
    if constexpr (requires { dialogs->messages = m; })
        if (dialogs) dialogs->messages = m;
    return m;
}
}  // namespace

void BuildBoard(SceneContext& ctx) {
    GameObject* ui = ctx.canvas;
    if (!ui) {
        // No interface root from the interface builder: the board brings its own, for the builders after it too.
        ui = ctx.scene.CreateObject("BoardCanvas", ctx.root);
        ui->AddComponent<ui::Canvas>();
        ui->AddComponent<ui::RectTransform>()->Stretch();
        ctx.canvas = ui;
    }

    // The board and its own parts; Load shows it.
    auto* boardObject = ctx.scene.CreateObject("Board", ctx.root);
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<MainBoardControl>();
    board->clock = ctx.scene.CreateObject("Clock", boardObject)->AddComponent<ClockControl>();
    board->wood = ctx.scene.CreateObject("Wood", boardObject)->AddComponent<WoodControl>();
    board->meal = ctx.scene.CreateObject("Food", boardObject)->AddComponent<MealControl>();
    board->camp = ctx.scene.CreateObject("Camp", boardObject)->AddComponent<CampControl>();

    // The top bar: the clock (hour and day), then the wood and the food with their icons.
    auto* top = Rect(ctx, "TopBar", ui, {0.5f, 1}, {0, -10}, {1040, 130});
    AddImage(top, "panel");
    board->clock->hours = Label(ctx, "Hours", top, {0, 0.5f}, {30, 0}, {220, 100}, 56);
    Label(ctx, "DayCaption", top, {0, 0.5f}, {250, 0}, {110, 100}, 44, ui::TextAnchor::MiddleRight)->text = "Day";
    board->clock->days = Label(ctx, "Days", top, {0, 0.5f}, {375, 0}, {110, 100}, 56, ui::TextAnchor::MiddleLeft);
    AddImage(Rect(ctx, "WoodIcon", top, {1, 0.5f}, {-440, 0}, {80, 80}), "icon_wood")->preserveAspect = true;
    board->wood->value = Label(ctx, "WoodValue", top, {1, 0.5f}, {-300, 0}, {130, 100}, 56, ui::TextAnchor::MiddleLeft);
    AddImage(Rect(ctx, "FoodIcon", top, {1, 0.5f}, {-200, 0}, {80, 80}), "icon_food")->preserveAspect = true;
    board->meal->value = Label(ctx, "FoodValue", top, {1, 0.5f}, {-40, 0}, {130, 100}, 56, ui::TextAnchor::MiddleLeft);

    // The menu: the row of the three buttons at the bottom and the strip at the side.
    auto* menuObject = ctx.scene.CreateObject("Menu", ui);
    menuObject->AddComponent<ui::RectTransform>()->Stretch();
    auto* menu = menuObject->AddComponent<MenuControl>();
    auto* row = Rect(ctx, "Controls", menuObject, {0.5f, 0}, {0, 40}, {1000, 220});
    auto* controls = row->AddComponent<GameControls>();
    MakeButton(ctx, "Camp", row, {0.5f, 0.5f}, {-330, 0}, {210, 210}, "icon_camp")
        ->gameObject->AddComponent<BonfireGameControl>();
    MakeButton(ctx, "Play", row, {0.5f, 0.5f}, {0, 0}, {210, 210}, "icon_play")
        ->gameObject->AddComponent<GameTimeControl>();
    MakeButton(ctx, "Tobrin", row, {0.5f, 0.5f}, {330, 0}, {210, 210}, "icon_hero")
        ->gameObject->AddComponent<TobrinGameControl>();
    auto* strip = Rect(ctx, "SettingsStrip", menuObject, {1, 0.5f}, {-20, 200}, {140, 300});
    AddImage(strip, "panel");
    auto* settings = strip->AddComponent<SettingsButtonsControl>();
    settings->btnSettings = MakeButton(ctx, "Settings", strip, {0.5f, 0.5f}, {0, 70}, {110, 110}, "icon_settings");
    settings->btnHelp = MakeButton(ctx, "Help", strip, {0.5f, 0.5f}, {0, -70}, {110, 110}, "icon_help");
    menu->controls = controls;
    menu->settings = settings;
    board->controls = controls;

    MessageControl* messages = BuildMessages(ctx, ctx.gm ? ctx.gm->dialogControl.get() : nullptr, ui);

    // Parts of the world, hero and battle builders, which ran before this one; the route
    // builder, which runs after, links the route points and the trip panel itself.
    board->ground = ctx.scene.FindComponent<GroundControl>();
    board->nightCover = ctx.scene.FindComponent<NightControl>();
    board->tobrin = ctx.scene.FindComponent<TobrinControl>();
    LinkPart(ctx, board->battle);

    if (ctx.gm) {
        ctx.gm->mainBoard = board;
        ctx.gm->menu = menu;
    }
    RegisterBoardState(board, menu, messages);
}
