#include "game/scene/Builders.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/scene/BoardState.h"
#include "game/survival/BoardLinks.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/WoodControl.h"

namespace {
engine::GameObject* Make(SceneContext& ctx, const char* name, engine::GameObject* parent, engine::Vector3 at = {}) {
    auto* o = ctx.scene.CreateObject(name, parent);
    o->localPosition = at;
    return o;
}

// Links a board part that another builder made, when it is a scene component by now.
template <class T>
void LinkPart(SceneContext& ctx, engine::Ref<T>& slot) {
    if constexpr (requires { sizeof(T); requires std::is_base_of_v<engine::Component, T>; }) {
        if (!slot) slot = ctx.scene.FindComponent<T>();
    }
}

// Registers the message panel with the dialog container, under the container's object.
template <class D>
MessageControl* BuildMessages(SceneContext& ctx, D* dialogs, engine::GameObject* fallbackParent) {
    engine::GameObject* parent = fallbackParent;
    if constexpr (requires { dialogs->PanelParent(); })
        if (dialogs && dialogs->PanelParent()) parent = dialogs->PanelParent();
    auto* panel = Make(ctx, "Messages", parent);
    panel->SetActive(false);
    auto* m = panel->AddComponent<MessageControl>();
    m->message.object = Make(ctx, "Text", panel);
    m->btnClose.object = Make(ctx, "Close", panel, {0, -120});
    m->btnNewGame.object = Make(ctx, "NewGame", panel, {-110, -120});
    m->btnLoad.object = Make(ctx, "Load", panel, {110, -120});
    if constexpr (requires { dialogs->messages = m; })
        if (dialogs) dialogs->messages = m;
    return m;
}
}  // namespace

void BuildBoard(SceneContext& ctx) {
    engine::GameObject* ui = ctx.canvas ? ctx.canvas : ctx.root;

    // The board and its own parts; Load shows it.
    auto* boardObject = Make(ctx, "Board", ctx.root);
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<MainBoardControl>();
    board->clock = Make(ctx, "Clock", boardObject)->AddComponent<ClockControl>();
    board->wood = Make(ctx, "Wood", boardObject)->AddComponent<WoodControl>();
    board->meal = Make(ctx, "Food", boardObject)->AddComponent<MealControl>();
    board->camp = Make(ctx, "Camp", boardObject)->AddComponent<CampControl>();

    // The top bar: the clock (hour and day), then the wood and the food with their icons.
    auto* top = Make(ctx, "TopBar", ui, {0, 440});
    board->clock->hours.object = Make(ctx, "Hours", top, {-200, 0});
    board->clock->days.object = Make(ctx, "Days", top, {-90, 0});
    Make(ctx, "WoodIcon", top, {40, 0});
    board->wood->value.object = Make(ctx, "WoodValue", top, {90, 0});
    Make(ctx, "FoodIcon", top, {160, 0});
    board->meal->value.object = Make(ctx, "FoodValue", top, {210, 0});

    // The menu: the row of three buttons at the bottom and the strip at the side.
    auto* menuObject = Make(ctx, "Menu", ui);
    auto* menu = menuObject->AddComponent<MenuControl>();
    auto* row = Make(ctx, "Controls", menuObject, {0, -420});
    auto* controls = row->AddComponent<GameControls>();
    Make(ctx, "Play", row, {0, 0})->AddComponent<GameTimeControl>();
    Make(ctx, "Camp", row, {-170, 0})->AddComponent<BonfireGameControl>();
    Make(ctx, "Tobrin", row, {170, 0})->AddComponent<TobrinGameControl>();
    auto* strip = Make(ctx, "SettingsStrip", menuObject, {230, 200});
    auto* settings = strip->AddComponent<SettingsButtonsControl>();
    settings->btnSettings.object = Make(ctx, "Settings", strip, {0, 40});
    settings->btnHelp.object = Make(ctx, "Help", strip, {0, -40});
    menu->controls = controls;
    menu->settings = settings;
    board->controls = controls;

    MessageControl* messages = BuildMessages(ctx, ctx.gm ? ctx.gm->dialogControl.get() : nullptr, ui);

    // Parts of the world, hero and battle builders, which ran before this one; the route
    // builder, which runs after, links its own.
    LinkPart(ctx, board->ground);
    LinkPart(ctx, board->nightCover);
    LinkPart(ctx, board->tobrin);
    LinkPart(ctx, board->battle);
    LinkPart(ctx, board->targets);
    LinkPart(ctx, board->pathCalculator);

    if (ctx.gm) {
        ctx.gm->mainBoard = board;
        ctx.gm->menu = menu;
    }
    RegisterBoardState(board, menu, messages);
}
