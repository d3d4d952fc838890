/*
 * Reports the hero to the driver, reading the control anew at each collection. Position and cell
 * come from one reading, so they agree within a report.
 */
#include "game/driver/HeroState.h"

#include "engine/core/Object.h"
#include "engine/tilemap/HexGeometry.h"
#include "game/core/GameManager.h"
#include "game/driver/StateReport.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"

void RegisterHeroState(TobrinControl* hero) {
    engine::Ref<TobrinControl> ref = hero;
    StateReport::Add("hero", [ref]() -> nlohmann::ordered_json {
        // Without a hero the section is null, not missing, so a script can still look it up.
        if (!ref) return nullptr;
        TobrinControl& h = *ref;
        auto p = h.gameObject->GetPosition();
        nlohmann::ordered_json j;
        j["position"] = nlohmann::ordered_json::array({p.x, p.y, p.z});
        // The cell is computed from the world position, not asked of the hero.
        auto c = engine::hex::PointToCell(p);
        j["cell"] = nlohmann::ordered_json::array({c.x, c.y});
        j["power"] = h.GetPower();
        j["speed"] = h.GetSpeed();
        j["freeSkillPoints"] = h.GetFreeSkillPoints();
        j["backpack"] = h.GetBackpack();
        j["axe"] = h.GetAxeLevel();
        j["bow"] = h.GetBowLevel();
        j["rope"] = h.GetRopeLevel();
        j["working"] = h.IsAtWork();
        j["onBase"] = h.IsOnBase();
        return j;
    });
}
