/*
 * Registers two state sections, for the animals and the battle board, and a command that stops the
 * board's pointer. All three look up nothing later on: they capture Ref handles once, at
 * registration, and test them on each call. The bar is treated as segments ten units wide, where
 * segment i starts at value i * 10. Both the "red" list and the command ask the board itself about
 * a segment's colour, so the report and the stop agree with its own rule.
 */
#include "game/driver/WildlifeState.h"

#include <charconv>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/tilemap/HexGeometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/wildlife/BattleBoard.h"

namespace ui = engine::ui;

namespace {

const char* StateName(BattleState s) {
    switch (s) {
        case BattleState::START: return "START";
        case BattleState::USERTURN: return "USERTURN";
        case BattleState::ENEMYTURN: return "ENEMYTURN";
        case BattleState::WON: return "WON";
        case BattleState::LOST: return "LOST";
    }
    // Reached when the value is none of the named states; the report then still gets a text.
    return "?";
}

nlohmann::ordered_json SideJson(const BattleUnitControl* side) {
    // A side that is not set is reported as null, so the key stays in the section.
    if (!side) return nullptr;
    const BattleUnitModel& m = side->model();
    nlohmann::ordered_json j;
    j["name"] = m.GetName();
    j["health"] = m.GetCurrentHP();
    j["maxHealth"] = m.GetMaxHP();
    j["damage"] = m.GetDamage();
    j["defence"] = m.GetDefence();
    j["dexterity"] = m.GetDexterity();
    j["dead"] = m.GetIsDead();
    return j;
}

}  // namespace

void RegisterWildlifeState(engine::Scene& scene) {
    engine::Ref<BattleBoard> battle = scene.FindComponent<BattleBoard>();
    engine::Ref<AnimalSpawnControl> spawnerRef = scene.FindComponent<AnimalSpawnControl>();
    StateReport::Add("animals", [spawnerRef]() {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        AnimalSpawnControl* spawner = spawnerRef.get();
        if (!spawner) return list;
        for (const auto& child : spawner->gameObject->children()) {
            // An animal queued for destruction can still be among the children, so it is filtered
            // here to keep it out of the list.
            if (!child->IsAlive() || child->IsDestroyQueued()) continue;
            auto* a = child->GetComponent<AnimalControl>();
            if (!a) continue;
            const auto w = child->GetPosition();
            // "cell" is worked out from the object's place in the world, while "position" below is
            // the animal's own field, so comparing the two shows whether they agree.
            const auto c = engine::hex::PointToCell(w);
            auto* collider = a->GetCollider();
            list.push_back({{"kind", UnitTypeName(a->type)},
                            {"cell", {c.x, c.y}},
                            {"world", {w.x, w.y}},
                            {"position", {a->position.x, a->position.y}},
                            {"collider", collider && collider->enabled()},
                            {"moveDivider", a->GetMoveDivider()}});
        }
        return list;
    });
    StateReport::Add("battle", [battle]() {
        nlohmann::ordered_json j;
        // Without a board the section is JSON null, not an object with "open" set to false.
        if (!battle) return j;
        BattleBoard& b = *battle;
        j["open"] = b.gameObject->activeSelf();
        j["running"] = b.IsRunning();
        j["state"] = StateName(b.GetState());
        j["caption"] = b._actionCaption ? b._actionCaption->text : "";
        j["tobrin"] = SideJson(b.Tobrin());
        j["enemy"] = SideJson(b.Enemy());
        nlohmann::ordered_json red = nlohmann::ordered_json::array();
        // Lists segment indices, not pointer values: when the board answers true for 30, the list
        // gets 3. Empty entries of the bar are passed over.
        for (std::size_t i = 0; i < b._attacktPointsBar.size(); ++i)
            if (b._attacktPointsBar[i] && b.CheckAttackPointerPosition(static_cast<float>(i * 10))) red.push_back(i);
        j["red"] = std::move(red);
        j["pointer"] = b._attackSlider ? b._attackSlider->value() : 0;
        j["pointerShown"] = b._attackSlider && b._attackSlider->gameObject->activeSelf();
        nlohmann::ordered_json buttons;
        // A missing button reads as false, the same as one that is not interactable.
        auto on = [](const engine::Ref<ui::Button>& btn) { return btn && btn->interactable; };
        buttons["attack"] = on(b._btnAttack);
        buttons["heal"] = on(b._btnHeal);
        buttons["defence"] = on(b._btnDefence);
        buttons["run"] = on(b._btnRun);
        j["buttons"] = std::move(buttons);
        return j;
    });
    // Test tooling: the running pointer stops at a chosen value, or in the middle of the first
    // red or white segment, to land or miss on purpose.
    DriverCommands::Add("battle-stop", [battle](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "usage: battle-stop VALUE|red|white";
        if (!battle) return "battle-stop: no battle board";
        // A negative value means "no segment found yet"; it also keeps the search below running
        // until the first match.
        float v = -1;
        if (args[0] == "red" || args[0] == "white") {
            const bool red = args[0] == "red";
            // Takes the first segment of the wanted colour and aims at its middle. With segments 0
            // to 2 white and 3 red, "red" gives 3 * 10 + 5 = 35 and "white" gives 5.
            for (int i = 0; i < static_cast<int>(battle->_attacktPointsBar.size()) && v < 0; ++i)
                if (battle->CheckAttackPointerPosition(i * 10.0f) == red) v = i * 10.0f + 5;
            if (v < 0) return "battle-stop: the bar has no " + args[0] + " segment";
        } else {
            const char* end = args[0].data() + args[0].size();
            auto r = std::from_chars(args[0].data(), end, v);
            if (r.ec != std::errc{} || r.ptr != end) return "battle-stop: not a number: " + args[0];
        }
        // The board's own answer is passed on as the command's result.
        return battle->StopPointerAt(v);
    });
}
