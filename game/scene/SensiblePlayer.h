#pragma once
// Test tooling: a headless player that plays as a sensible person would. Each morning it spends
// its skill points and buys camp and hero upgrades it can afford without risking the night,
// then taps reachable trees nearest the camp first, as long as the trip estimate brings the
// hero back before the evening and his backpack has room, and presses Play; when he is back
// early it plans another trip. Battles are fought by stopping the pointer on a red segment,
// healing when low. It follows the tutorial's prompts and confirms every new day. Used by the
// whole-game tests and the benchmark run.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class HeadlessDriver;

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

private:
    bool Do(const std::string& line);
    void Morning();
    void PlanTrip(const nlohmann::ordered_json& s, int maxTrees = 4);
    // Does what the tutorial's message asks ("[Select tree]", "[Push the Play button]", ...);
    // false when it asks nothing.
    bool FollowTutorial(const nlohmann::ordered_json& s);
    void Fight(const nlohmann::ordered_json& s);
    void WalkHome(const nlohmann::ordered_json& s);
    std::string ButtonEndingWith(const nlohmann::ordered_json& s, const std::string& name) const;

    HeadlessDriver& _driver;
    Outcome _outcome;
    std::set<std::pair<int, int>> _refused;  // trees that gave no trip today
    int _plannedDay = -1;
    bool _wasInBattle = false;
    bool _night = false;
    std::string _idleChecked;  // the clock time of the last look for a trip  // from nightfall to the confirmed
                               // morning: Play is left alone
};
