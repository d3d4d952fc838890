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
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/scene/UiParts.h"
#include "game/scene/WildlifeParts.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/ui/DialogControl.h"
#include "game/wildlife/BattleBoard.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace Palette = engine::Palette;

namespace {
// The shared helpers take the scene; the board's calls pass the context.
GameObject* Rect(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    return uiparts::Rect(ctx.scene, name, parent, anchor, at, size);
}
using uiparts::AddImage;
using uiparts::AddText;
// Centres the text unless told otherwise; the top bar passes a left or right alignment where a
// number follows a caption or an icon.
ui::Text* Label(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size,
                float fontSize, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    return uiparts::Label(ctx.scene, name, parent, anchor, at, size, fontSize, align);
}
ui::Button* MakeButton(SceneContext& ctx, const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                       Vector2 size, const std::string& icon, const std::string& caption = "") {
    return uiparts::MakeButton(ctx.scene, name, parent, anchor, at, size, icon, caption);
}

// Links a board part that an earlier builder made.
template <class T>
void LinkPart(SceneContext& ctx, engine::Ref<T>& slot) {
    if (!slot) slot = ctx.scene.FindComponent<T>();
}

// The message panel, registered with the dialog container under the container's object.
MessageControl* BuildMessages(SceneContext& ctx, DialogControl* dialogs, GameObject* fallbackParent) {
    // The fallback covers two cases: no dialog container, or a container without a panel parent.
    GameObject* parent = dialogs && dialogs->PanelParent() ? dialogs->PanelParent() : fallbackParent;
    auto* panel = Rect(ctx, "Messages", parent, {0.5f, 0.5f}, {0, 0}, {900, 700});
    AddImage(panel, "panel");
    // The panel starts closed, and the text and buttons made below it are hidden with it until it
    // is activated.
    panel->SetActive(false);
    auto* m = panel->AddComponent<MessageControl>();
    m->message = Label(ctx, "Text", panel, {0.5f, 0.5f}, {0, 90}, {800, 420}, 52);
    // Close shares its row with the next two buttons and would overlap both, so the three are not
    // laid out to be seen together. The other two are placed 430 apart and are 390 wide, which
    // leaves a gap of 40.
    m->btnClose = MakeButton(ctx, "Close", panel, {0.5f, 0.5f}, {0, -230}, {420, 130}, "", "Next day");
    m->btnNewGame = MakeButton(ctx, "NewGame", panel, {0.5f, 0.5f}, {-215, -230}, {390, 130}, "", "New game");
    m->btnLoad = MakeButton(ctx, "Load", panel, {0.5f, 0.5f}, {215, -230}, {390, 130}, "", "Load day");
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
    LinkBoard(*board);
    board->clock = ctx.scene.CreateObject("Clock", boardObject)->AddComponent<ClockControl>();
    board->wood = ctx.scene.CreateObject("Wood", boardObject)->AddComponent<WoodControl>();
    board->meal = ctx.scene.CreateObject("Food", boardObject)->AddComponent<MealControl>();
    board->camp = ctx.scene.CreateObject("Camp", boardObject)->AddComponent<CampControl>();

    // The top bar: the clock (hour and day), then the wood and the food with their icons. Each
    // count has room for five digits beside its icon.
    auto* top = Rect(ctx, "TopBar", ui, {0.5f, 1}, {0, -10}, {1040, 130});
    AddImage(top, "panel");
    board->clock->hours = Label(ctx, "Hours", top, {0, 0.5f}, {30, 0}, {200, 100}, 56);
    Label(ctx, "DayCaption", top, {0, 0.5f}, {230, 0}, {100, 100}, 44, ui::TextAnchor::MiddleRight)->text = "Day";
    board->clock->days = Label(ctx, "Days", top, {0, 0.5f}, {345, 0}, {110, 100}, 56, ui::TextAnchor::MiddleLeft);
    AddImage(Rect(ctx, "WoodIcon", top, {1, 0.5f}, {-502, 0}, {72, 72}), "icon_wood")->preserveAspect = true;
    board->wood->value = Label(ctx, "WoodValue", top, {1, 0.5f}, {-309, 0}, {185, 100}, 52, ui::TextAnchor::MiddleLeft);
    AddImage(Rect(ctx, "FoodIcon", top, {1, 0.5f}, {-213, 0}, {72, 72}), "icon_food")->preserveAspect = true;
    board->meal->value = Label(ctx, "FoodValue", top, {1, 0.5f}, {-20, 0}, {185, 100}, 52, ui::TextAnchor::MiddleLeft);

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

    board->battle = BuildBattlePanel(ctx, ui);

    BuildMessages(ctx, ctx.gm ? ctx.gm->dialogControl.get() : nullptr, ui);

    // Parts of the world, hero and battle builders, which ran before this one; the route
    // builder, which runs after, links the route points and the trip panel itself.
    board->ground = ctx.scene.FindComponent<GroundControl>();
    board->nightCover = ctx.scene.FindComponent<NightControl>();
    board->tobrin = ctx.scene.FindComponent<TobrinControl>();

    if (ctx.gm) {
        ctx.gm->mainBoard = board;
        ctx.gm->menu = menu;
    }
}
