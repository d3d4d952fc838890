/*
 * Plays the whole game through the headless driver by reading its JSON state and answering with
 * text commands. Play polls the state and hands the most urgent thing on screen to a helper:
 * errors, then battles, messages, the tutorial and finally free play, where trips are planned. The
 * helpers work from the snapshot they are given and read a fresh one after acting. The refused
 * trees, the night flag and the last checked clock time are shared between polls and keep the
 * player from repeating useless work.
 */
#include "game/scene/SensiblePlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/tilemap/HexGeometry.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/scene/HeadlessDriver.h"
#include "game/survival/CampControl.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// Frames stepped after each poll, and also what a poll costs from the frame budget in Play. Frames
// the helpers step themselves are not charged.
constexpr int kPollFrames = 6;
// Trips must be back by then, by the estimate, leaving the evening for the way home.
constexpr double kBackBy = 19.0;
}  // namespace

SensiblePlayer::SensiblePlayer(HeadlessDriver& driver) : _driver(driver) {}

// Flattens a state into values that can be compared for equality. Missing preferences take the
// defaults 0 and 1, so a state without them equals one that stores those values.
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
            {"map", std::hash<std::string>{}(json(s["map"]["cells"]).dump())}};
}

// The driver answers a command with an empty string when it succeeded, so true means it was
// carried out. What the command prints is dropped.
bool SensiblePlayer::Do(const std::string& line) {
    std::ostringstream out;
    return _driver.Execute(line, out).empty();
}

// Returns the full path of the first interactable button whose path ends in the name, or an empty
// string. "Error/Ok" finds "Game/Error/Ok". The length is compared first because the subtraction
// of the two sizes would otherwise wrap around.
std::string SensiblePlayer::ButtonEndingWith(const ordered_json& s, const std::string& name) const {
    for (const auto& b : s["buttons"]) {
        std::string path = b["path"];
        if (b["interactable"] == true && path.size() >= name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            return path;
    }
    return "";
}

void SensiblePlayer::Morning() {
    MainBoardControl& board = *_driver.gm()->mainBoard;
    // Skill points, in the hero panel: power first (a bigger backpack, more health), every
    // third point to speed.
    auto* hero = _driver.scene().FindComponent<TobrinInfoPanel>();
    // The order of the tests matters: the dialog command comes last, so the panel is not opened
    // when there are no points to spend.
    if (hero && board.tobrin->GetFreeSkillPoints() > 0 && Do("dialog hero")) {
        _driver.scene().StepFrames(30);
        // Ends when the points run out. The limit of 100 and the break on a refused press keep a
        // button that does not react from looping forever.
        for (int i = 0; board.tobrin->GetFreeSkillPoints() > 0 && i < 100; ++i) {
            auto& button = board.tobrin->GetPower() % 3 == 2 ? hero->btnSpeedUp : hero->btnPowerUp;
            if (!button || !button->Press()) break;
        }
        Do("dialog close");
        _driver.scene().StepFrames(30);
    }
    // The camp panel: the axe first, then the fire, each only with the night's wood kept back.
    auto* camp = _driver.scene().FindComponent<CampInfoControl>();
    if (!camp) return;
    // Wood that must be left after a purchase. At level 2 with a rate of 3 it is 2 * 3 * 26 = 156.
    // The rate loses its fraction before it is multiplied.
    auto nightNeed = [&](int level) { return level * static_cast<int>(RemoteConfigManager::GetWoodPerHour()) * 26; };
    int level = board.camp->GetLevel();
    bool axe = !board.tobrin->HasAxe() && board.wood->Quantity - RemoteConfigManager::GetAxePrice() >= nightNeed(level);
    // The fire is judged as if the axe were already paid for, and against the need of the next
    // level, since it raises consumption. With 200 wood, level 1, a rate of 1, an axe at 50 and
    // the fire at 60, the axe leaves 150 against 26, and both leave 90 against 52, so both are
    // bought.
    bool fire =
        level < RemoteConfigManager::GetCampMaxLevel() &&
        board.wood->Quantity - RemoteConfigManager::GetFireUpPrice() - (axe ? RemoteConfigManager::GetAxePrice() : 0) >=
            nightNeed(level + 1);
    if ((axe || fire) && Do("dialog camp")) {
        _driver.scene().StepFrames(30);
        if (axe && camp->_btnBuyAxe) camp->_btnBuyAxe->Press();
        _driver.scene().StepFrames(30);
        if (fire && camp->_btnFireUp) camp->_btnFireUp->Press();
        Do("dialog close");
        _driver.scene().StepFrames(30);
    }
}

// Sends the hero to the camp cell nearest to him by hex distance; on a tie the first one listed is
// kept. Without a camp cell nothing is tapped.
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
    // "menu play" switches between running and paused, so it is sent here only if time is running.
    // The unconditional one at the end relies on that pause and starts the walk.
    if (s["gameState"] == "TimeIsOn") Do("menu play");
    Do("tap-cell " + std::to_string(home.first) + " " + std::to_string(home.second));
    _driver.scene().StepFrames(3);
    Do("menu play");
}

// True means a prompt was recognised, even if its button could not be pressed yet. Play then skips
// free play for this poll, so no other action disturbs the tutorial.
bool SensiblePlayer::FollowTutorial(const ordered_json& s) {
    if (s["tutorial"]["shown"] != true) return false;
    const std::string text = s["tutorial"]["text"];
    // The step moves on at once while its text comes 0.6 s later: a text is acted on only while
    // it is the current step's, or a tap meant for the step before lands on the next one.
    const int step = s["tutorial"]["step"];
    // Both the text and the step number must fit. "[Select tree]" still showing at step 3 matches
    // nothing, because its steps are 2 and 4.
    auto asks = [&](const char* what, std::initializer_list<int> steps) {
        return text.find(what) != std::string::npos && std::find(steps.begin(), steps.end(), step) != steps.end();
    };
    if (asks("[Select tree]", {2, 4})) {
        // One tree, and PlanTrip leaves Play unpressed for this count, since the tutorial asks for
        // that in a later step.
        PlanTrip(s, 1);
    } else if (asks("Play button]", {3, 7, 10})) {
        // Pressed only while time is off; a press while it runs would pause the game again.
        if (s["menu"]["play"]["interactable"] == true && s["gameState"] == "TimeIsOff") Do("menu play");
    } else if (asks("[Select Rabbit]", {6})) {
        for (const auto& a : s["animals"]) {
            Do("tap-cell " + std::to_string(a["cell"][0].get<int>()) + " " + std::to_string(a["cell"][1].get<int>()));
            // One tap is enough, so the loop ends after the first animal, and an empty list taps
            // nothing.
            break;
        }
    } else if (asks("Tobrin button]", {9})) {
        if (s["menu"]["hero"]["interactable"] == true) {
            Do("menu hero");
            _driver.scene().StepFrames(30);
            Morning();
        }
    } else {
        return false;
    }
    return true;
}

// Selects trees one by one, nearest first, and checks the panel's estimate after every tap. A tree
// that makes the trip too long is unselected and the earlier ones stay.
void SensiblePlayer::PlanTrip(const ordered_json& s, int maxTrees) {
    std::set<std::pair<int, int>> covered;
    for (const auto& c : s["map"]["cover"]) covered.insert({c["x"].get<int>(), c["y"].get<int>()});
    struct Tree {
        int x, y, wood, steps;
    };
    std::vector<Tree> trees;
    for (const auto& c : s["map"]["cells"]) {
        std::string kind = c.value("kind", "");
        if (kind != "Tree" && kind != "Oak" && kind != "Stump") continue;
        if (c.value("state", "") != "Unselected" || c.value("wood", 0) <= 0) continue;
        std::pair<int, int> at{c["x"].get<int>(), c["y"].get<int>()};
        // Covered cells and trees already refused today are left out, so a tree that failed once
        // does not cost another tap and wait.
        if (covered.count(at) || _refused.count(at)) continue;
        // Distance is counted from cell (0, 0), not from where the hero stands.
        trees.push_back(
            {at.first, at.second, c["wood"].get<int>(), engine::hex::Distance({at.first, at.second, 0}, {0, 0, 0})});
    }
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.steps < b.steps; });
    const double hour = s["clock"]["hour"];
    // Free space in the backpack: a power of 10 with 4 carried leaves room for 6.
    const int room = s["hero"]["power"].get<int>() - s["hero"]["backpack"].get<int>();
    int planned = 0, taken = 0;
    double hours = 0;
    std::size_t markers = s["route"]["markers"].size();
    for (const auto& t : trees) {
        // Short trips with a nearly full backpack beat long ones: a second tree only when the
        // first leaves much of the backpack empty.
        if (taken * 10 >= room * 7 && maxTrees > 1) break;
        const std::string tap = "tap-cell " + std::to_string(t.x) + " " + std::to_string(t.y);
        if (!Do(tap)) continue;
        _driver.scene().StepFrames(1);
        ordered_json now = _driver.State();
        // Not taken (the tutorial is between its messages, a panel is in the way): later.
        if (now["route"]["markers"].size() <= markers) break;
        // The path requests complete on later frames.
        double estimate = now["tripPanel"]["hours"];
        // The panel shows the whole trip, so a new leg is recognised by the estimate growing past
        // the last accepted one. After 30 frames without growth the tree counts as unreachable.
        for (int wait = 0; wait < 30 && !(estimate > hours); ++wait) {
            _driver.scene().StepFrames(1);
            estimate = _driver.State()["tripPanel"]["hours"];
        }
        bool reached = estimate > hours;
        // At hour 9 an estimate of 8 ends at 17 and fits; at hour 11 an estimate of 9 ends at 20,
        // past 19, and is undone.
        if (!reached || hour + estimate > kBackBy) {
            Do(tap);  // unselects it again
            _driver.scene().StepFrames(1);
            _refused.insert({t.x, t.y});
            if (reached) break;  // the nearest that does not fit: farther ones will not either
            continue;
        }
        // The accepted trip becomes the base for the next tree: its marker count and its hours are
        // what the next tap has to exceed.
        markers = now["route"]["markers"].size();
        hours = estimate;
        taken += t.wood;
        ++planned;
        if (planned >= maxTrees) break;
    }
    // Time is started even if no tree was taken, so the day moves on instead of staying paused.
    if (maxTrees > 1 && _driver.State()["gameState"] == "TimeIsOff") Do("menu play");
}

// Makes at most one move per poll. A moving pointer on the user's turn is dealt with first, and
// the action buttons are considered only when attack is available.
void SensiblePlayer::Fight(const ordered_json& s) {
    const auto& b = s["battle"];
    if (b["pointerShown"] == true && b["state"] == "USERTURN") {
        Do("battle-stop red");
        return;
    }
    const auto& buttons = b["buttons"];
    if (buttons["attack"] != true) return;
    const auto& me = b["tobrin"];
    // Below 35% of full health counts as low: 30 of 100 is low, 40 of 100 is not.
    bool low = me.is_object() && me["health"].get<double>() < 0.35 * me["maxHealth"].get<double>();
    std::string heal = ButtonEndingWith(s, "Heal");
    std::string attack = ButtonEndingWith(s, "Attack");
    std::string run = ButtonEndingWith(s, "Run");
    const auto& enemy = b["enemy"];
    // A fight that cannot be won at this pace is left: the enemy would outlast his health.
    bool outmatched = me.is_object() && enemy.is_object() &&
                      enemy["health"].get<double>() / std::max(1.0, me["damage"].get<double>()) >
                          me["health"].get<double>() / std::max(1.0, enemy["damage"].get<double>());
    // Healing comes before running, and attacking is the fallback, so a low hero without a usable
    // heal or run button still makes a move.
    if (low && buttons["heal"] == true && !heal.empty())
        Do("press " + heal);
    else if ((low || outmatched) && buttons["run"] == true && !run.empty())
        Do("press " + run);
    else if (!attack.empty())
        Do("press " + attack);
}

SensiblePlayer::Outcome SensiblePlayer::Play(long long maxFrames, const std::function<void(int day)>& onConfirmed) {
    _outcome = {};
    _night = false;
    _idleChecked.clear();
    _refused.clear();
    for (long long frame = 0; frame < maxFrames && !_driver.Finished(); frame += kPollFrames) {
        ordered_json s = _driver.State();
        _outcome.day = s["day"];
        if (s["errors"]["open"] == true) {
            if (auto ok = ButtonEndingWith(s, "Error/Ok"); !ok.empty()) Do("press " + ok);
        } else if (s["battle"]["open"] == true) {
            // A battle spans many polls, so it is counted on the first one that finds it open.
            if (!_wasInBattle) ++_outcome.battles;
            _wasInBattle = true;
            Fight(s);
        } else if (s["messages"]["open"] == true) {
            const auto& buttons = s["messages"]["buttons"];
            _outcome.lastMessage = s["messages"]["text"];
            // A message whose sole button is "close" is taken as the new day's. Any other set of
            // buttons ends the game, and the text decides between victory and loss.
            if (buttons == ordered_json::array({"close"})) {
                Do("message close");
                _night = false;
                // Lets the closing take effect before the day is read for the callback.
                _driver.scene().StepFrames(5);
                int day = _driver.State()["day"];
                // The callback runs before Morning, so it sees the confirmed day before points and
                // wood are spent.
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
                if (s["hero"]["power"].is_number()) ++_outcome.battlesWon;  // lost battles end above
            }
            const double hour = s["clock"]["hour"];
            // Once set, the flag stays until a day message is closed, so the clock passing 8 does
            // not by itself start a new day of trips.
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
            // The clock reading serves as a mark: one attempt per reading, shared with the idle
            // check below, so a failed try is not repeated at the same time.
            if (day && stranded && _idleChecked != s["clock"]["hours"]) {
                _idleChecked = s["clock"]["hours"];
                WalkHome(s);
            }
            if (day && idle && _idleChecked != s["clock"]["hours"]) {
                // Planned with the game paused: a tap of a tree that then does not fit must not
                // send the hero a step towards it.
                _idleChecked = s["clock"]["hours"];
                if (s["gameState"] == "TimeIsOn") Do("menu play");
                // A fresh state is read because the pause just changed it.
                PlanTrip(_driver.State());
            }
            // Read again since planning may have started time, and "menu play" would then pause
            // it. An open message or battle also keeps the button alone.
            ordered_json now = _driver.State();
            if (day && now["gameState"] == "TimeIsOff" && now["messages"]["open"] == false &&
                now["battle"]["open"] == false)
                Do("menu play");
        }
        _driver.scene().StepFrames(kPollFrames);
        _outcome.frames = frame;
    }
    return _outcome;
}
