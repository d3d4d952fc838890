/*
 * Lets a driver read the board as JSON and press its buttons by name. RegisterBoardState adds
 * named reports to StateReport and two commands to DriverCommands. The lambdas read the live parts
 * each time they run and keep no copy of the state, so a report shows the moment it is asked for.
 * A command returns an empty string on success and otherwise a text that says why nothing was
 * pressed.
 */
#include "game/scene/BoardState.h"

#include "engine/core/Object.h"
#include "game/menus/GameControls.h"
#include "game/menus/MenuControl.h"
#include "game/menus/SettingsButtonsControl.h"
#include "game/scene/DriverCommands.h"
#include "game/scene/StateReport.h"
#include "game/survival/CampControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/WoodControl.h"

using nlohmann::ordered_json;

namespace {
// Gives the stored quantity and the displayed text side by side, so a driver can check one against
// the other.
ordered_json Resource(const GameResource& r) { return {{"count", r.Quantity}, {"caption", r.value.text()}}; }

// Two separate facts: a button can be shown and still not accept a press.
ordered_json Button(const ButtonLink& b) { return {{"interactable", b.interactable}, {"shown", b.IsShown()}}; }
}  // namespace

void RegisterBoardState(MainBoardControl* boardPtr, MenuControl* menuPtr, MessageControl* messagesPtr) {
    // The lambdas outlive this call, so they capture these Refs by value instead of the pointer
    // parameters.
    engine::Ref<MainBoardControl> board = boardPtr;
    engine::Ref<MenuControl> menu = menuPtr;
    engine::Ref<MessageControl> messages = messagesPtr;

    StateReport::Add("clock", [board] {
        return ordered_json{{"hours", board->clock->hours.text()},
                            {"days", board->clock->days.text()},
                            {"hour", board->clock->GetCurrentHour()},
                            {"running", !board->clock->IsStopped()}};
    });
    StateReport::Add("day", [board] { return ordered_json(board->GetCurrentDay()); });
    StateReport::Add("wood", [board] { return Resource(*board->wood); });
    StateReport::Add("food", [board] { return Resource(*board->meal); });
    StateReport::Add("starveHours", [board] { return ordered_json(board->meal->StarveHoursAmount()); });
    StateReport::Add("camp", [board] {
        return ordered_json{{"level", board->camp->GetLevel()}, {"fireLit", board->camp->IsFireLit()}};
    });
    StateReport::Add("menu", [menu] {
        // Starts as an empty object because a default-constructed value would be null: a menu with
        // neither controls nor settings reports {}.
        ordered_json out = ordered_json::object();
        if (auto* c = menu->controls.get()) {
            // A missing button leaves its key out, which a driver can tell from a button that is
            // there but hidden.
            if (c->btnPlay) {
                out["play"] = Button(c->btnPlay->_btn);
                // Play is the one entry that also carries its current sprite.
                out["play"]["icon"] = c->btnPlay->btnImage.sprite;
            }
            if (c->btnCamp) out["camp"] = Button(c->btnCamp->_btn);
            if (c->btnTobrin) out["hero"] = Button(c->btnTobrin->_btn);
        }
        if (auto* s = menu->settings.get()) {
            out["strip"] = {{"shown", s->gameObject->activeInHierarchy()},
                            {"x", s->gameObject->localPosition.x},
                            {"y", s->gameObject->localPosition.y}};
        }
        return out;
    });
    StateReport::Add("messages", [messages] {
        ordered_json out{{"open", messages->IsOpen()}, {"text", messages->message.text()}};
        // Created as an array so that a message without buttons gives [] and not null. The order
        // is fixed: close, newgame, load.
        ordered_json buttons = ordered_json::array();
        if (messages->btnClose.IsShown()) buttons.push_back("close");
        if (messages->btnNewGame.IsShown()) buttons.push_back("newgame");
        if (messages->btnLoad.IsShown()) buttons.push_back("load");
        out["buttons"] = buttons;
        return out;
    });

    // The arguments exclude the command's own name: "menu play" arrives as the single argument
    // "play".
    DriverCommands::Add("menu", [menu](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: menu play|camp|hero|settings|help";
        // Stays null both for an unknown word and for a play, camp or hero button the menu lacks;
        // either way the answer is "no menu button".
        ButtonLink* b = nullptr;
        const std::string& which = args[0];
        if (which == "play" && menu->controls->btnPlay) b = &menu->controls->btnPlay->_btn;
        if (which == "camp" && menu->controls->btnCamp) b = &menu->controls->btnCamp->_btn;
        if (which == "hero" && menu->controls->btnTobrin) b = &menu->controls->btnTobrin->_btn;
        if (which == "settings") b = &menu->settings->btnSettings;
        if (which == "help") b = &menu->settings->btnHelp;
        if (!b) return "no menu button " + which;
        // Click reports whether the press was accepted, and a refusal goes back to the driver as
        // text instead of passing for success.
        if (!b->Click()) return "menu button " + which + " cannot be pressed";
        return "";
    });
    DriverCommands::Add("message", [messages](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: message close|newgame|load";
        const std::string& which = args[0];
        // The buttons are members of the message part, so a known word always yields a pointer;
        // only an unknown word leaves it null.
        ButtonLink* b = which == "close"     ? &messages->btnClose
                        : which == "newgame" ? &messages->btnNewGame
                        : which == "load"    ? &messages->btnLoad
                                             : nullptr;
        if (!b) return "no message button " + which;
        // IsOpen is tested first, and the short circuit keeps Click from running on a closed
        // message.
        if (!messages->IsOpen() || !b->Click()) return "message button " + which + " is not shown";
        return "";
    });
}
