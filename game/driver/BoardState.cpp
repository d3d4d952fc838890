/*
 * Gives the headless driver its view of the board, the menu and the message window. Each section
 * is a lambda that reads the live controls whenever a report is collected, so nothing is cached
 * between two reports. The two commands pick a button by name and hand it to Press, whose answer
 * goes back to the script as the reason for a refusal. Sections and commands share the
 * null-tolerant helpers below.
 */
#include "game/driver/BoardState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/driver/UiCommands.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/WoodControl.h"

using nlohmann::ordered_json;

namespace {
std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : std::string(); }

// A missing button counts as not shown, so callers may pass an empty reference.
bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject->activeInHierarchy(); }

// The count is the resource's own number and the caption is the text on screen, so a script can
// compare the two.
ordered_json Resource(const GameResource& r) { return {{"count", r.Quantity}, {"caption", TextOf(r.value)}}; }

// With no underlying button both values are false; the && stops before the null is followed.
ordered_json Button(const MenuButtonControl& c) {
    return {{"interactable", c._btn && c._btn->IsInteractable()}, {"shown", Shown(c._btn)}};
}

// A tap on the button as the player makes it: refused when it cannot be pressed or a finger
// would not reach it (the dim layer of an open window, the night's message over it).
std::string Press(const engine::Ref<engine::ui::Button>& b, const std::string& what) {
    // The check comes first because the next line reads the scene from the button's own object.
    if (!b) return "no button " + what;
    return TapControl(b->gameObject->scene(), b->gameObject, "the button " + what);
}
}  // namespace

// The handlers outlive this call, so each one captures its reference by value.
void RegisterBoardState(MainBoardControl* boardPtr, MenuControl* menuPtr, MessageControl* messagesPtr) {
    engine::Ref<MainBoardControl> board = boardPtr;
    engine::Ref<MenuControl> menu = menuPtr;
    engine::Ref<MessageControl> messages = messagesPtr;

    StateReport::Add("clock", [board] {
        // Hours and days are the displayed texts, while hour comes from the clock itself.
        return ordered_json{{"hours", TextOf(board->clock->hours)},
                            {"days", TextOf(board->clock->days)},
                            {"hour", board->clock->GetCurrentHour()},
                            {"running", !board->clock->IsStopped()}};
    });
    StateReport::Add("day", [board] { return ordered_json(board->GetCurrentDay()); });
    StateReport::Add("wood", [board] {
        ordered_json out = Resource(*board->wood);
        // What the camp panel sold this session and the wood taken for it so far.
        out["purchases"] = {{"prices", board->wood->PurchasePrices()}, {"paid", board->wood->PurchasesPaid()}};
        return out;
    });
    StateReport::Add("food", [board] { return Resource(*board->meal); });
    StateReport::Add("starveHours", [board] { return ordered_json(board->meal->StarveHoursAmount()); });
    StateReport::Add("camp", [board] {
        return ordered_json{{"level", board->camp->GetLevel()}, {"fireLit", board->camp->IsFireLit()}};
    });
    StateReport::Add("menu", [menu] {
        ordered_json out = ordered_json::object();
        // A control that is not there leaves its key out, which a script can tell from a button
        // present with "shown" false.
        if (auto* c = menu->controls.get()) {
            if (c->btnPlay) {
                out["play"] = Button(*c->btnPlay);
                out["play"]["icon"] = c->btnPlay->btnImage ? c->btnPlay->btnImage->sprite : "";
            }
            if (c->btnCamp) out["camp"] = Button(*c->btnCamp);
            if (c->btnTobrin) out["hero"] = Button(*c->btnTobrin);
        }
        if (auto* s = menu->settings.get()) {
            out["strip"] = {{"shown", s->gameObject->activeInHierarchy()},
                            {"x", s->gameObject->localPosition.x},
                            {"y", s->gameObject->localPosition.y}};
        }
        return out;
    });
    StateReport::Add("messages", [messages] {
        ordered_json out{{"open", messages->IsOpen()}, {"text", TextOf(messages->message)}};
        ordered_json buttons = ordered_json::array();
        // Only the buttons on display are listed, in this fixed order; with none shown the array
        // is empty.
        if (Shown(messages->btnClose)) buttons.push_back("close");
        if (Shown(messages->btnNewGame)) buttons.push_back("newgame");
        if (Shown(messages->btnLoad)) buttons.push_back("load");
        out["buttons"] = buttons;
        return out;
    });

    DriverCommands::Add("menu", [menu](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "menu needs one of play, camp, hero, settings, help";
        const std::string& which = args[0];
        auto* c = menu->controls.get();
        // A gap anywhere along the way becomes nullptr, so Press answers "no button play".
        if (which == "play") return Press(c && c->btnPlay ? c->btnPlay->_btn : nullptr, which);
        if (which == "camp") return Press(c && c->btnCamp ? c->btnCamp->_btn : nullptr, which);
        if (which == "hero") return Press(c && c->btnTobrin ? c->btnTobrin->_btn : nullptr, which);
        if (which == "settings") return Press(menu->settings->btnSettings, which);
        if (which == "help") return Press(menu->settings->btnHelp, which);
        return "menu needs one of play, camp, hero, settings, help";
    });
    DriverCommands::Add("message", [messages](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "message needs one of close, newgame, load";
        const std::string& which = args[0];
        // Tested before the word is looked at: with no message open, even an unknown word gets
        // this answer.
        if (!messages->IsOpen()) return "no message is open";
        if (which == "close") return Press(messages->btnClose, which);
        if (which == "newgame") return Press(messages->btnNewGame, which);
        if (which == "load") return Press(messages->btnLoad, which);
        return "message needs one of close, newgame, load";
    });
}
