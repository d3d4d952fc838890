#pragma once
// Test tooling: a headless player that plays as a skilled person would. Each morning it spends
// its skill points where its fights against wolves and bears get shortest, buys the axe with
// the first wood that allows it and a fire level only when the stock alone carries the rest of
// the game at the higher burn. It hunts the nearest animal it can beat, following it as it
// moves, when the food would not last until a hunt tomorrow could bring more, when the wood is
// well ahead and the food is not, or when an animal is close by; otherwise it taps reachable
// trees, the nearest to the camp first and then each nearest to the last, as long as the walk
// and the work bring the hero back before the evening and his backpack has room, and presses
// Play; when he is back early it plans another trip. Battles are fought by stopping the pointer
// on a red segment, with Defence and Heal where the plan of the whole fight asks for them, and
// left when no plan wins. It follows the tutorial's prompts and confirms every new day. Used by
// the whole-game tests and the benchmark run.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class HeadlessDriver;
namespace engine::ui {
class Button;
}

class SensiblePlayer {
public:
    struct Outcome {
        bool victory = false;
        bool lost = false;
        std::string lastMessage;
        int day = 0;  // the day counter at the end
        int battles = 0;
        int battlesWon = 0;
        long long frames = 0;
    };

    explicit SensiblePlayer(HeadlessDriver& driver);

    // Plays until victory, a loss or `maxFrames`. `onConfirmed(day)` runs after each new day has
    // been confirmed (the moment a crash would keep it).
    Outcome Play(long long maxFrames, const std::function<void(int day)>& onConfirmed = {});

    // What a resumed day must show again: the day, counts, hunger, camp, hero and the map.
    static nlohmann::json DayValues(const nlohmann::ordered_json& state);

    // The battle's choice: the first action of the shortest fight that wins even when every
    // enemy attack lands, with every heal at its least (`leastHeal`) or at its usual size;
    // None when no such fight is found.
    enum class BattleAction { None, Attack, Defence, Heal };
    struct BattleSide {
        int health = 0, maxHealth = 0, damage = 0, defence = 0;
    };
    // `actions`, when given, gets the length of that fight.
    static BattleAction PlanBattle(const BattleSide& me, const BattleSide& enemy, bool leastHeal,
                                   int* actions = nullptr);

private:
    bool Do(const std::string& line);
    // The button pressed as a finger would (refused under another window).
    bool Tap(const engine::ui::Button* button);
    void Morning();
    // With the hero panel open: power until a bear falls to plain hits, then speed.
    void SpendSkillPoints();
    // The camp panel's purchases: the axe and fire levels, when they pay.
    void Shop();
    void PlanTrip(const nlohmann::ordered_json& s, int maxTrees = 4);
    // Does what the tutorial's message asks ("[Select tree]", "[Push the Play button]", ...);
    // false when it asks nothing.
    bool FollowTutorial(const nlohmann::ordered_json& s);
    void Fight(const nlohmann::ordered_json& s);
    // Short of food, a trip to the nearest animal he can beat; false when there is none in reach.
    bool Hunt(const nlohmann::ordered_json& s);
    void Chase(const nlohmann::ordered_json& s);
    // Walking a route, or sitting out the night, with no battle or message open: nothing to do.
    bool Busy() const;
    void WalkHome(const nlohmann::ordered_json& s);
    std::string ButtonEndingWith(const nlohmann::ordered_json& s, const std::string& name) const;

    HeadlessDriver& _driver;
    Outcome _outcome;
    std::set<std::pair<int, int>> _refused;  // trees that gave no trip today
    struct Prey {
        std::string kind;
        std::pair<int, int> cell;  // where the route leads
    };
    std::optional<Prey> _prey;  // the animal of the hunt in progress
    int _plannedDay = -1;
    bool _wasInBattle = false;
    bool _enemyDead = false;  // as the battle last showed it
    bool _night = false;
    std::string _idleChecked;  // the clock time of the last look for a trip  // from nightfall to the confirmed
                               // morning: Play is left alone
};
