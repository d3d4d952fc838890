#include "support/player/SensiblePlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/tilemap/HexGeometry.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/BattleBoard.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
constexpr int kPollFrames = 20;
// The tutorial's prompts change within a fraction of a second: it is followed closely.
constexpr int kTutorialPollFrames = 6;
// Trips must be back by then, by the estimate, leaving the evening for the way home.
constexpr double kBackBy = 19.0;
// Fights longer than this are not planned: the player runs instead.
constexpr int kMaxBattleActions = 150;
// Hunts start in the morning, when the animals are many and the afternoon is left for wood;
// later only when the night's wood is in.
constexpr double kHuntMorning = 13.0;
// The axe is bought on the last of the day's wood only until then: a trip must still fit.
constexpr double kLastAxeHour = 15.0;
// An animal this close is worth the detour whenever the food is below a day's meals.
constexpr int kNearPrey = 2;
constexpr int kFedEnough = 20;
// With this much wood beyond the night's he hunts for a stock of food.
constexpr int kWoodAhead = 10;
constexpr int kFoodStock = 80;

SensiblePlayer::BattleSide AnimalSide(const std::string& kind) {
    using R = RemoteConfigManager;
    if (kind == "FOX") return {R::GetFoxMaxHP(), R::GetFoxMaxHP(), R::GetFoxPower(), 0};
    if (kind == "WOLF") return {R::GetWolfMaxHP(), R::GetWolfMaxHP(), R::GetWolfPower(), 0};
    if (kind == "BEAR") return {R::GetBearMaxHP(), R::GetBearMaxHP(), R::GetBearPower(), 0};
    if (kind == "RABBIT") return {R::GetRabbitMaxHP(), R::GetRabbitMaxHP(), R::GetRabbitPower(), 0};
    return {R::GetMouseMaxHP(), R::GetMouseMaxHP(), R::GetMousePower(), 0};
}
}  // namespace

SensiblePlayer::BattleAction SensiblePlayer::PlanBattle(const BattleSide& me, const BattleSide& enemy, bool leastHeal,
                                                        int* actions) {
    // The fewest actions that win when every enemy attack lands: a breadth-first search over
    // (health, defence, enemy health).
    const int heal = std::max(15, leastHeal ? me.damage - 7 : me.damage);
    struct Node {
        int health, defence, enemyHealth, depth;
        BattleAction first;
    };
    std::map<std::tuple<int, int, int>, bool> seen;
    std::deque<Node> todo{{me.health, me.defence, enemy.health, 0, BattleAction::None}};
    seen[{me.health, me.defence, enemy.health}] = true;
    while (!todo.empty()) {
        Node n = todo.front();
        todo.pop_front();
        if (n.depth >= kMaxBattleActions) continue;
        for (BattleAction a : {BattleAction::Attack, BattleAction::Defence, BattleAction::Heal}) {
            Node next = n;
            next.depth = n.depth + 1;
            if (n.depth == 0) next.first = a;
            const int hit = std::max(0, enemy.damage - n.defence);
            if (a == BattleAction::Attack) {
                next.enemyHealth -= me.damage;
                if (next.enemyHealth <= 0) {
                    if (actions) *actions = next.depth;
                    return next.first;
                }
            } else if (a == BattleAction::Defence) {
                if (hit == 0) continue;  // nothing left to block
                next.defence += 1;
            } else {
                if (n.health >= me.maxHealth) continue;
                next.health = std::min(me.maxHealth, n.health + heal);
            }
            next.health -= std::max(0, enemy.damage - next.defence);
            if (next.health <= 0) continue;
            if (!seen.emplace(std::make_tuple(next.health, next.defence, next.enemyHealth), true).second) continue;
            todo.push_back(next);
        }
    }
    return BattleAction::None;
}

SensiblePlayer::SensiblePlayer(HeadlessDriver& driver) : _driver(driver) {}

namespace {
// The day's map file holds tiles only: a stump comes back with the wood of its tile, not with
// what the last work left on it, so its wood is not part of what a resumed day must show.
json MapCells(const ordered_json& s) {
    json cells = s["map"]["cells"];
    for (auto& c : cells)
        if (c.value("kind", "") == "Stump") c.erase("wood");
    return cells;
}
}  // namespace

json SensiblePlayer::DayValues(const ordered_json& s) {
    return {{"day", s["day"]},
            {"wood", s["wood"]["count"]},
            {"food", s["food"]["count"]},
            {"starve", s["prefs"].value("StarveHoursAmount", 0)},
            {"eat", s["prefs"].value("EatTimeCounter", 1)},
            {"camp", s["camp"]["level"]},
            {"power", s["hero"]["power"]},
            {"speed", s["hero"]["speed"]},
            {"points", s["hero"]["freeSkillPoints"]},
            {"axe", s["hero"]["axe"]},
            {"cell", s["hero"]["cell"]},
            // Hashed with sorted keys, so the same cells give the same value however they were held.
            {"map", std::hash<std::string>{}(MapCells(s).dump())}};
}

bool SensiblePlayer::Do(const std::string& line) {
    std::ostringstream out;
    return _driver.Execute(line, out).empty();
}

bool SensiblePlayer::Tap(const engine::ui::Button* button) { return Do("press " + button->gameObject->Path()); }

std::string SensiblePlayer::ButtonEndingWith(const ordered_json& s, const std::string& name) const {
    for (const auto& b : s["buttons"]) {
        std::string path = b["path"];
        if (b["interactable"] == true && path.size() >= name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            return path;
    }
    return "";
}

void SensiblePlayer::SpendSkillPoints() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    auto* hero = _driver.scene().FindComponent<TobrinInfoPanel>();
    if (!hero) return;
    // Won battles are the only food, and the mix grows harsher every day until only bears come:
    // each point goes where the fights get shortest (speed is also defence); power when it makes
    // no difference, for the bigger backpack.
    TobrinControl& tobrin = *board.tobrin;
    // The sure fights against a wolf (the food of the first days) and a bear (of the later ones),
    // in actions; an unbeatable one counts as the longest fight planned.
    auto fights = [&](int power, int speed) {
        const int damage = tobrin.HasAxe() ? power + power / 5 : power;
        const int health = power * RemoteConfigManager::GetHealthMultiplier();
        const BattleSide me{health, health, damage, speed - RemoteConfigManager::GetTobrinStartSpeed()};
        int total = 0;
        for (const char* kind : {"WOLF", "BEAR"}) {
            int actions = kMaxBattleActions + 1;
            PlanBattle(me, AnimalSide(kind), true, &actions);
            total += actions;
        }
        return total;
    };
    for (int i = 0; tobrin.GetFreeSkillPoints() > 0 && i < 100; ++i) {
        const int power = tobrin.GetPower(), speed = static_cast<int>(tobrin.GetSpeed());
        const bool morePower = fights(power + 1, speed) <= fights(power, speed + 1);
        auto& button = morePower ? hero->btnPowerUp : hero->btnSpeedUp;
        if (!button || !Tap(button)) break;
    }
}

void SensiblePlayer::Morning() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // Skill points, in the hero panel: power (a bigger backpack, more health and a harder hit)
    // until a bear falls to plain hits before it can kill him, then speed for quicker walks.
    if (board.tobrin->GetFreeSkillPoints() > 0 && Do("dialog hero")) {
        _driver.scene().StepFrames(30);
        SpendSkillPoints();
        Do("dialog close");
        _driver.scene().StepFrames(30);
    }
    Shop();
}

void SensiblePlayer::Shop() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // The camp panel: the axe, which halves the work on a tree; a higher fire burns more every
    // hour, so only once the stock alone carries the rest of the game at the higher burn.
    auto* camp = _driver.scene().FindComponent<CampInfoControl>();
    if (!camp) return;
    const int perHour = static_cast<int>(RemoteConfigManager::GetWoodPerHour());
    int level = board.camp->GetLevel();
    // The axe pays back on the first trip: it is bought with the first wood that allows it while
    // the day leaves time for trips (a stock that burns out by day costs nothing, the day's trips
    // bring the night's), later only from what the night leaves over.
    const double hour = board.clock->GetCurrentHour();
    const int tonight =
        static_cast<int>(std::ceil(24 + RemoteConfigManager::GetMorningHour() - hour)) * level * perHour;
    bool axe = !board.tobrin->HasAxe() && board.wood->Quantity >= RemoteConfigManager::GetAxePrice() &&
               (hour <= kLastAxeHour || board.wood->Quantity - RemoteConfigManager::GetAxePrice() > tonight);
    const int hoursLeft = std::max(0, RemoteConfigManager::GetWinDaysCount() - board.GetCurrentDay()) * 24;
    bool fire =
        level < RemoteConfigManager::GetCampMaxLevel() &&
        board.wood->Quantity - RemoteConfigManager::GetFireUpPrice() - (axe ? RemoteConfigManager::GetAxePrice() : 0) >=
            (level + 1) * perHour * hoursLeft;
    if ((axe || fire) && Do("dialog camp")) {
        _driver.scene().StepFrames(30);
        if (axe && camp->_btnBuyAxe) Tap(camp->_btnBuyAxe);
        _driver.scene().StepFrames(30);
        if (fire && camp->_btnFireUp) Tap(camp->_btnFireUp);
        Do("dialog close");
        _driver.scene().StepFrames(30);
    }
}

void SensiblePlayer::WalkHome(const ordered_json& s) {
    const engine::Vector3Int at{s["hero"]["cell"][0].get<int>(), s["hero"]["cell"][1].get<int>(), 0};
    int best = -1;
    std::pair<int, int> home{0, 0};
    for (const auto& c : s["map"]["cells"]) {
        if (c.value("kind", "") != "Camp") continue;
        int d = engine::hex::Distance(at, {c["x"].get<int>(), c["y"].get<int>(), 0});
        if (best < 0 || d < best) best = d, home = {c["x"].get<int>(), c["y"].get<int>()};
    }
    if (best < 0) return;
    if (s["gameState"] == "TimeIsOn") Do("menu play");
    Do("tap-cell " + std::to_string(home.first) + " " + std::to_string(home.second));
    _driver.scene().StepFrames(3);
    Do("menu play");
}

bool SensiblePlayer::FollowTutorial(const ordered_json& s) {
    if (s["tutorial"]["shown"] != true) return false;
    const std::string text = s["tutorial"]["text"];
    // The step moves on at once while its text comes 0.6 s later: a text is acted on only while
    // it is the current step's, or a tap meant for the step before lands on the next one.
    const int step = s["tutorial"]["step"];
    auto asks = [&](const char* what, std::initializer_list<int> steps) {
        return text.find(what) != std::string::npos && std::find(steps.begin(), steps.end(), step) != steps.end();
    };
    if (asks("[Select tree]", {2, 4})) {
        PlanTrip(s, 1);
    } else if (asks("Play button]", {3, 7, 10})) {
        if (s["menu"]["play"]["interactable"] == true && s["gameState"] == "TimeIsOff") Do("menu play");
    } else if (asks("[Select Rabbit]", {6})) {
        for (const auto& a : s["animals"]) {
            Do("tap-cell " + std::to_string(a["cell"][0].get<int>()) + " " + std::to_string(a["cell"][1].get<int>()));
            break;
        }
    } else if (asks("Tobrin button]", {9})) {
        // The tutorial moves on when the panel is accepted, not when it is closed.
        auto* hero = _driver.scene().FindComponent<TobrinInfoPanel>();
        if (s["menu"]["hero"]["interactable"] == true && hero && Do("menu hero")) {
            _driver.scene().StepFrames(30);
            SpendSkillPoints();
            if (hero->Accept) Tap(hero->Accept);
            _driver.scene().StepFrames(30);
        }
    } else {
        return false;
    }
    return true;
}

void SensiblePlayer::PlanTrip(const ordered_json& s, int maxTrees) {
    std::set<std::pair<int, int>> covered;
    for (const auto& c : s["map"]["cover"]) covered.insert({c["x"].get<int>(), c["y"].get<int>()});
    struct Tree {
        int x, y, wood, steps;
        double work;
    };
    std::vector<Tree> trees;
    // The trip panel counts the walk only: the work on each tree comes on top (half with the axe).
    // (In the tutorial the trips are its prompts' and the panel's estimate is taken as it is.)
    const double workShare = s["isFirstRun"] == true ? 0.0 : s["hero"]["axe"].get<int>() > 0 ? 0.5 : 1.0;
    for (const auto& c : s["map"]["cells"]) {
        std::string kind = c.value("kind", "");
        if (kind != "Tree" && kind != "Oak" && kind != "Stump") continue;
        if (c.value("state", "") != "Unselected" || c.value("wood", 0) <= 0) continue;
        std::pair<int, int> at{c["x"].get<int>(), c["y"].get<int>()};
        if (covered.count(at) || _refused.count(at)) continue;
        trees.push_back({at.first, at.second, c["wood"].get<int>(),
                         engine::hex::Distance({at.first, at.second, 0}, {0, 0, 0}),
                         c.value("hours", 0.0) * workShare});
    }
    const double hour = s["clock"]["hour"];
    const int room = s["hero"]["power"].get<int>() - s["hero"]["backpack"].get<int>();
    int planned = 0, taken = 0;
    double hours = 0, work = 0;
    std::size_t markers = s["route"]["markers"].size();
    // The first tree is the one nearest the camp; each next one the nearest to the last, so one
    // walk out serves a full backpack.
    engine::Vector3Int from{0, 0, 0};
    auto nearest = [&from](const Tree& a, const Tree& b) {
        const int da = engine::hex::Distance({a.x, a.y, 0}, from), db = engine::hex::Distance({b.x, b.y, 0}, from);
        return da != db ? da < db : a.steps < b.steps;
    };
    // Candidates tried for a next tree before the trip is closed.
    constexpr int kTries = 3;
    while (!trees.empty() && planned < maxTrees) {
        // Another tree only while the backpack keeps room for most of one.
        if (planned > 0 && (room - taken) * 10 < RemoteConfigManager::GetTreeWood() * 6) break;
        std::stable_sort(trees.begin(), trees.end(), nearest);
        bool added = false, stop = false;
        std::size_t i = 0;
        for (int tries = 0; i < trees.size() && tries < kTries && !added && !stop; ++tries) {
            const Tree t = trees[i];
            const std::string tap = "tap-cell " + std::to_string(t.x) + " " + std::to_string(t.y);
            if (!Do(tap)) {
                ++i;
                continue;
            }
            _driver.scene().StepFrames(1);
            ordered_json now = _driver.State();
            // Not taken (the tutorial is between its messages, a panel is in the way): later.
            if (now["route"]["markers"].size() <= markers) {
                stop = true;
                break;
            }
            // The path requests complete on later frames.
            double estimate = now["tripPanel"]["hours"];
            for (int wait = 0; wait < 30 && !(estimate > hours); ++wait) {
                _driver.scene().StepFrames(1);
                estimate = _driver.State()["tripPanel"]["hours"];
            }
            const bool reached = estimate > hours;
            if (!reached || hour + estimate + work + t.work > kBackBy) {
                Do(tap);  // unselects it again
                _driver.scene().StepFrames(1);
                // Unreachable, or the first of a trip that does not fit: not later today either,
                // and farther ones will not fit either.
                if (!reached || planned == 0) {
                    _refused.insert({t.x, t.y});
                    trees.erase(trees.begin() + static_cast<std::ptrdiff_t>(i));
                    stop = reached;
                } else {
                    ++i;
                }
                continue;
            }
            markers = now["route"]["markers"].size();
            hours = estimate;
            work += t.work;
            taken += t.wood;
            ++planned;
            from = {t.x, t.y, 0};
            trees.erase(trees.begin() + static_cast<std::ptrdiff_t>(i));
            added = true;
        }
        if (!added) break;
    }
    if (maxTrees > 1 && _driver.State()["gameState"] == "TimeIsOff") Do("menu play");
}

bool SensiblePlayer::Busy() const {
    GameManager* gm = _driver.gm();
    if (!gm || !gm->mainBoard || _prey || _driver.Finished()) return false;
    MainBoardControl& board = *gm->mainBoard;
    if (!board.targets || !board.battle || !board.clock || gm->isFirstRun) return false;
    if (board.battle->gameObject->activeSelf()) return false;
    const bool walking = gm->GetState() == GameState::TimeIsOn && !board.targets->Points().empty();
    const bool night = gm->GetState() == GameState::TimeIsOff && board.clock->IsNight();
    if (!walking && !night) return false;
    auto* messages = _driver.scene().FindComponent<MessageControl>();
    return !(messages && messages->IsOpen());
}

namespace {
// Game hours from now until the starvation limit is passed: the meals the food still gives,
// one every few hours, then the hours he survives without.
int HoursFed(const ordered_json& s) {
    const int food = s["food"]["count"];
    const int every = std::max(1, RemoteConfigManager::EatTimeAnHour());
    const int limit = RemoteConfigManager::GetStarveHoursAmount();
    if (food <= 0) return limit - s["prefs"].value("StarveHoursAmount", 0);
    const int counter = s["prefs"].value("EatTimeCounter", 1);
    const int meal = std::max(1, static_cast<int>(std::ceil(RemoteConfigManager::GetMealPerDay())));
    const int meals = (food + meal - 1) / meal;
    // The counter moves once an hour with food at hand; he eats on the update that finds it at a
    // multiple of `every`.
    const int toMeal = counter % every == 0 ? 1 : every - counter % every + 1;
    return toMeal + every * (meals - 1) + limit;
}
}  // namespace

bool SensiblePlayer::Hunt(const ordered_json& s) {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    const double hour = s["clock"]["hour"];
    // A hunt costs half a day: he goes when the food would not last until a hunt tomorrow could
    // bring more (tomorrow's evening), when the wood is well ahead and the food is not (from the
    // tenth day only bears come, which he may not yet beat), or when an animal is close by.
    // Starvation is judged at the night's checks: a limit passed by day ends the game at nightfall.
    const double night = RemoteConfigManager::GetNightHour(), morning = RemoteConfigManager::GetMorningHour();
    double deadline = hour + HoursFed(s);
    if (const double at = std::fmod(deadline, 24); at >= morning && at < night) deadline += night - at;
    const int food = s["food"]["count"], wood = s["wood"]["count"];
    const int tonight = static_cast<int>(std::ceil(32 - hour)) * board.camp->GetWoodPerHour();
    // Food that lasts until tomorrow's evening leaves tomorrow for the hunt: today's goes only
    // when one trip after it brings the rest of tonight's wood.
    const bool needed =
        deadline < 24 + night || (deadline <= 24 + night && wood + RemoteConfigManager::GetTreeWood() >= tonight);
    const bool stockUp = wood >= tonight + kWoodAhead && food < kFoodStock;
    // A hunt that can wait never takes the time the night's wood needs.
    if (!needed && (wood < tonight || (!stockUp && food >= kFedEnough))) return false;
    const int reach = needed || stockUp ? 1000 : kNearPrey;
    if (hour > kHuntMorning && wood < tonight + 10) return false;
    TobrinControl& tobrin = *board.tobrin;
    const BattleSide me{tobrin.GetMaxHP(), tobrin.GetMaxHP(), tobrin.GetDamage(),
                        static_cast<int>(tobrin.GetSpeed()) - RemoteConfigManager::GetTobrinStartSpeed()};
    const engine::Vector3Int at{s["hero"]["cell"][0].get<int>(), s["hero"]["cell"][1].get<int>(), 0};
    int best = -1;
    std::pair<int, int> prey;
    std::string kind;
    for (const auto& a : s["animals"]) {
        if (a["collider"] != true) continue;  // one he ran from: it will not fight again
        const engine::Vector3Int cell{a["cell"][0].get<int>(), a["cell"][1].get<int>(), 0};
        const int d = engine::hex::Distance(at, cell);
        // One that moves every hour walks off while he comes: it counts as farther.
        const int cost = a.value("moveDivider", 1) > 1 ? d : d + d / 2;
        if (d > reach || hour + 2 * d > kBackBy || (best >= 0 && cost >= best)) continue;
        if (PlanBattle(me, AnimalSide(a["kind"]), true) == BattleAction::None) continue;
        best = cost, prey = {cell.x, cell.y}, kind = a["kind"];
    }
    if (best < 0) return false;
    const std::size_t markers = s["route"]["markers"].size();
    const std::string tap = "tap-cell " + std::to_string(prey.first) + " " + std::to_string(prey.second);
    if (!Do(tap)) return false;
    _driver.scene().StepFrames(1);
    if (_driver.State()["route"]["markers"].size() <= markers) return false;
    double estimate = 0;
    for (int wait = 0; wait < 30 && !(estimate > 0); ++wait) {
        _driver.scene().StepFrames(1);
        estimate = _driver.State()["tripPanel"]["hours"];
    }
    if (!(estimate > 0) || hour + estimate > kBackBy) {
        Do(tap);
        _driver.scene().StepFrames(1);
        return false;
    }
    if (_driver.State()["gameState"] == "TimeIsOff") Do("menu play");
    _prey = Prey{kind, prey};
    return true;
}

void SensiblePlayer::Chase(const ordered_json& s) {
    // The prey walks on: the route follows it, or gives it up when the way there and home no
    // longer fits the day.
    const engine::Vector3Int at{s["hero"]["cell"][0].get<int>(), s["hero"]["cell"][1].get<int>(), 0};
    const engine::Vector3Int target{_prey->cell.first, _prey->cell.second, 0};
    int best = -1;
    engine::Vector3Int now{};
    for (const auto& a : s["animals"]) {
        if (a["collider"] != true || a["kind"] != _prey->kind) continue;
        const engine::Vector3Int cell{a["cell"][0].get<int>(), a["cell"][1].get<int>(), 0};
        const int d = engine::hex::Distance(target, cell);
        if (d <= 2 && (best < 0 || d < best)) best = d, now = cell;
    }
    if (best == 0) return;
    const std::string untap = "tap-cell " + std::to_string(target.x) + " " + std::to_string(target.y);
    const bool running = s["gameState"] == "TimeIsOn";
    if (running) Do("menu play");
    Do(untap);
    _driver.scene().StepFrames(1);
    const double hour = s["clock"]["hour"];
    const int tonight = static_cast<int>(std::ceil(32 - hour)) * _driver.gm()->mainBoard->camp->GetWoodPerHour();
    const bool woodShort = hour > kHuntMorning && s["wood"]["count"].get<int>() < tonight + 10;
    if (best > 0 && !woodShort &&
        hour + engine::hex::Distance(at, now) + engine::hex::Distance(now, {0, 0, 0}) <= kBackBy &&
        Do("tap-cell " + std::to_string(now.x) + " " + std::to_string(now.y))) {
        _prey->cell = {now.x, now.y};
    } else {
        _prey.reset();
    }
    _driver.scene().StepFrames(1);
    Do("menu play");
}

void SensiblePlayer::Fight(const ordered_json& s) {
    const auto& b = s["battle"];
    if (b["pointerShown"] == true && b["state"] == "USERTURN") {
        Do("battle-stop red");
        return;
    }
    const auto& buttons = b["buttons"];
    if (buttons["attack"] != true) return;
    const auto& me = b["tobrin"];
    const auto& enemy = b["enemy"];
    if (!me.is_object() || !enemy.is_object()) return;
    auto side = [](const ordered_json& j) {
        return BattleSide{static_cast<int>(j["health"].get<double>()), static_cast<int>(j["maxHealth"].get<double>()),
                          static_cast<int>(j["damage"].get<double>()), static_cast<int>(j["defence"].get<double>())};
    };
    const BattleSide hero = side(me), animal = side(enemy);
    BattleAction action = PlanBattle(hero, animal, true);
    // No sure plan: one that needs heals of the usual size, as long as a bad roll still leaves
    // him the health to run on the next turn.
    if (action == BattleAction::None && hero.health > 2 * std::max(0, animal.damage - hero.defence))
        action = PlanBattle(hero, animal, false);
    std::string press;
    switch (action) {
        case BattleAction::Attack: press = ButtonEndingWith(s, "Attack"); break;
        case BattleAction::Defence: press = ButtonEndingWith(s, "Defence"); break;
        case BattleAction::Heal: press = ButtonEndingWith(s, "Heal"); break;
        case BattleAction::None:
            // No plan wins: away, or (in the tutorial, where he cannot run) the best hit.
            press = buttons["run"] == true ? ButtonEndingWith(s, "Run") : ButtonEndingWith(s, "Attack");
            break;
    }
    if (!press.empty()) Do("press " + press);
}

SensiblePlayer::Outcome SensiblePlayer::Play(long long maxFrames, const std::function<void(int day)>& onConfirmed) {
    _outcome = {};
    _night = false;
    _idleChecked.clear();
    _refused.clear();
    _prey.reset();
    int poll = kPollFrames;
    for (long long frame = 0; frame < maxFrames && !_driver.Finished(); frame += poll) {
        poll = _driver.gm() && _driver.gm()->isFirstRun ? kTutorialPollFrames : kPollFrames;
        if (Busy()) {
            // On his way with nothing to decide: the full state is not worth its cost.
            _driver.scene().StepFrames(poll);
            _outcome.frames = frame;
            continue;
        }
        ordered_json s = _driver.State();
        _outcome.day = s["day"];
        if (s["errors"]["open"] == true) {
            if (auto ok = ButtonEndingWith(s, "Error/Ok"); !ok.empty()) Do("press " + ok);
        } else if (s["battle"]["open"] == true) {
            if (!_wasInBattle) ++_outcome.battles;
            _prey.reset();
            _enemyDead = s["battle"]["enemy"].is_object() && s["battle"]["enemy"]["dead"] == true;
            _wasInBattle = true;
            Fight(s);
        } else if (s["messages"]["open"] == true) {
            const auto& buttons = s["messages"]["buttons"];
            _outcome.lastMessage = s["messages"]["text"];
            if (buttons == ordered_json::array({"close"})) {
                Do("message close");
                _night = false;
                _driver.scene().StepFrames(5);
                int day = _driver.State()["day"];
                if (onConfirmed) onConfirmed(day);
                _refused.clear();
                Morning();
            } else {
                _outcome.victory = _outcome.lastMessage == MainBoardControl::VictoryMessage;
                _outcome.lost = !_outcome.victory;
                break;
            }
        } else if (s["tutorial"]["shown"] == true && s["tutorial"]["nextShown"] == true) {
            if (auto next = ButtonEndingWith(s, "Tutorial/Next"); !next.empty()) Do("press " + next);
        } else if (FollowTutorial(s)) {
        } else {
            if (_wasInBattle) {
                _wasInBattle = false;
                if (_enemyDead) ++_outcome.battlesWon;  // a lost battle ends the game above
            }
            const double hour = s["clock"]["hour"];
            if (hour >= 20 || hour < 8) _night = true;
            const bool day = !_night && hour >= 8 && hour < 19.5;
            bool atCamp = false;
            for (const auto& c : s["map"]["cells"])
                if (ordered_json::array({c["x"], c["y"]}) == s["hero"]["cell"])
                    atCamp = c.value("kind", "") == "Camp" || c.value("kind", "") == "Bonfire";
            const bool idle = s["route"]["markers"].empty() && s["hero"]["working"] == false && atCamp;
            // A trip whose way back stopped short of the camp: he walks the rest by hand.
            const bool stranded = s["route"]["markers"].empty() && s["hero"]["working"] == false && !atCamp &&
                                  s["route"]["reachedEnd"] == true;
            if (day && stranded && _idleChecked != s["clock"]["hours"]) {
                _idleChecked = s["clock"]["hours"];
                WalkHome(s);
            }
            if (_prey && day && !s["route"]["markers"].empty() && s["hero"]["working"] == false) Chase(s);
            if (_prey && s["route"]["markers"].empty()) _prey.reset();
            // The tutorial leads every trip of its day: a trip of his own, planned as he passes a
            // camp cell on the way back, would take the return its next step waits for, and a tap
            // on the map moves its steps.
            if (day && idle && s["isFirstRun"] != true && _idleChecked != s["clock"]["hours"]) {
                // Planned with the game paused: a tap of a tree that then does not fit must not
                // send the hero a step towards it.
                _idleChecked = s["clock"]["hours"];
                if (s["gameState"] == "TimeIsOn") Do("menu play");
                Shop();
                if (!Hunt(_driver.State())) PlanTrip(_driver.State());
            }
            ordered_json now = _driver.State();
            if (day && now["gameState"] == "TimeIsOff" && now["messages"]["open"] == false &&
                now["battle"]["open"] == false)
                Do("menu play");
        }
        _driver.scene().StepFrames(poll);
        _outcome.frames = frame;
    }
    return _outcome;
}
