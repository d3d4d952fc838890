#pragma once
// Every balance value of the game, the analytics switches and the advert settings, held as
// static values under the keys of RemoteConfigKeys. Every reader calls a getter when it needs the
// value. Before ReadLocalRemoteSettings every value is 0 or false.
//
// ReadLocalRemoteSettings (the GameManager, on creation) fills the values from the preference
// store, each absent key giving its built-in default, and raises LoadEvent. When the network is
// reachable, LoadFromServer fetches the remote configuration; its completion stores the values
// and raises LoadEvent once. An answer's value of the wrong type or out of range is refused
// with a warning and the held value kept. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/tuning/RemoteConfigKeys.h"

namespace engine {
struct ConfigResponse;
}

class RemoteConfigManager {
public:
    RemoteConfigManager() = delete;

    // Raised when a set of values is ready: by the local read, and once after every fetch.
    static inline engine::Event LoadEvent;

    // Fills all values from the preference store (built-in defaults for absent keys), logs
    // "RemoteConfig get data from local prefs" and raises LoadEvent.
    static void ReadLocalRemoteSettings();
    // Subscribes the apply step to the service's fetch completion (once per service) and starts
    // one fetch. Returns at once.
    static void LoadFromServer();
    // The remote-configuration service's reachability test.
    static bool IsInternetReachable();

    static bool GetAdsEnabled() { return _isAdsEnabled; }
    static bool GetAttributionEnable() { return _isAttributionEnable; }
    static bool GetEconomyAnalyticsEnable() { return _isEconomyAnalyticsEnable; }
    static int GetAdsFrequency() { return _andAdsInterstitialFrequency; }
    static float GetDayLenght() { return _dayLenght; }
    static float GetNightHour() { return _nightHour; }
    static float GetMorningHour() { return _morningHour; }
    static int GetStartWood() { return _startWood; }
    static int GetOakWood() { return _oakWood; }
    static int GetTreeWood() { return _treeWood; }
    static float GetTimeOnOak() { return static_cast<float>(_timeOnOak); }
    static int GetTimeOnTree() { return _timeOnTree; }
    static int GetTobrinStartSpeed() { return _tobrinStartSpeed; }
    static float GetWoodPerHour() { return _woodPerHour; }
    static int GetTobrinStartPower() { return _tobrinStartPower; }
    static int GetAxePrice() { return _axePrice; }
    static int GetBowPrice() { return _bowPrice; }
    static int GetRopePrice() { return _ropePrice; }
    static int GetAxeAttackValue() { return _axeMultiplyAttackValue; }
    static int GetFireUpPrice() { return _fireUpdatePrice; }
    static int GetHealthMultiplier() { return _healthMultiplier; }
    static int GetAnimalsSpawnCount() { return _animalsSpawnCount; }
    static int GetWolfMaxHP() { return _wolfMaxHP; }
    static int GetMouseMaxHP() { return _mouseMaxHP; }
    static int GetRabbitMaxHP() { return _rabbitMaxHP; }
    static int GetFoxMaxHP() { return _foxMaxHP; }
    static int GetBearMaxHP() { return _bearMaxHP; }
    static int GetMissProbabilityValue() { return _missProbabilityValue; }
    static float GetMealPerDay() { return _mealPerDay; }
    static int GetStartMeal() { return _startMeal; }
    static int GetWolfPower() { return _wolfPower; }
    static int GetFoxPower() { return _foxPower; }
    static int GetBearPower() { return _bearPower; }
    static int GetMousePower() { return _mousePower; }
    static int GetRabbitPower() { return _rabbitPower; }
    static float GetWolfSpeed() { return static_cast<float>(_wolfSpeed); }
    static float GetFoxSpeed() { return static_cast<float>(_foxSpeed); }
    static float GetBearSpeed() { return static_cast<float>(_bearSpeed); }
    static float GetMouseSpeed() { return static_cast<float>(_mouseSpeed); }
    static float GetRabbitSpeed() { return static_cast<float>(_rabbitSpeed); }
    static int GetWinDaysCount() { return _winDaysCount; }
    static float GetBattleSpeed() { return _battleSpeed; }
    static int GetCampMaxLevel() { return _campMaxLevel; }
    static int EatTimeAnHour() { return _eatTimeAnHour; }
    static int GetStarveHoursAmount() { return _starveHoursAmount; }
    static bool GetEventAnalyticsEnable() { return _isEventAnalyticsEnabled; }

    // The table of values: key, type and built-in default, in key order.
    enum class ValueType { Bool, Int, Float };
    struct ValueInfo {
        const std::string& key;
        ValueType type;
        float builtInDefault;  // 1/0 for bools; every default is a small whole or float number
    };
    static const std::vector<ValueInfo>& Table();
    // The current value under a key as a number (bools 1/0); 0 for an unknown key. For tests
    // and the state report.
    static float CurrentValue(const std::string& key);
    // Every value back to 0 or false, as before the first read (tests).
    static void ClearValues();
    // The most animals a day's spawn may make (also the most a day's animal file may hold).
    static constexpr int kMaxAnimalsSpawnCount = 1000;
    // The highest top level of the camp: its rings, its burn and the night's cover grow with the
    // level, and a hundred rings already reach far past any map.
    static constexpr int kMaxCampLevel = 100;

private:
    struct Field;
    static const std::vector<Field>& Fields();
    static void ReadFromPrefs();
    // Whether the game can run on a value (hours from 0 to 24, a spawn count from 0 to
    // kMaxAnimalsSpawnCount, a top camp level from 0 (no raise at all) to kMaxCampLevel, every
    // value a finite number).
    static bool IsUsable(const std::string& key, double value);
    // Values read from the store that the game cannot run on go back to their built-in
    // defaults, each with a warning. An answer's unusable values never get this far: the
    // answer is refused value by value and the held value kept.
    static void RefuseUnusableValues();
    static void SaveSettingsInFile();
    static void ApplyRemoteSettings(const engine::ConfigResponse& configResponse);

    static inline bool _isAdsEnabled = false;
    static inline bool _isAttributionEnable = false;
    static inline bool _isEconomyAnalyticsEnable = false;
    static inline int _iosAdsInterstitialFrequency = 0;
    static inline int _andAdsInterstitialFrequency = 0;
    static inline float _dayLenght = 0.0f;
    static inline float _nightHour = 0.0f;
    static inline float _morningHour = 0.0f;
    static inline int _startWood = 0;
    static inline int _oakWood = 0;
    static inline int _treeWood = 0;
    static inline int _timeOnOak = 0;
    static inline int _timeOnTree = 0;
    static inline int _tobrinStartSpeed = 0;
    static inline float _woodPerHour = 0.0f;
    static inline int _tobrinStartPower = 0;
    static inline int _axePrice = 0;
    static inline int _bowPrice = 0;
    static inline int _ropePrice = 0;
    static inline int _axeMultiplyAttackValue = 0;
    static inline int _fireUpdatePrice = 0;
    static inline int _healthMultiplier = 0;
    static inline int _animalsSpawnCount = 0;
    static inline int _wolfMaxHP = 0;
    static inline int _mouseMaxHP = 0;
    static inline int _rabbitMaxHP = 0;
    static inline int _foxMaxHP = 0;
    static inline int _bearMaxHP = 0;
    static inline int _missProbabilityValue = 0;
    static inline float _mealPerDay = 0.0f;
    static inline int _startMeal = 0;
    static inline int _wolfPower = 0;
    static inline int _foxPower = 0;
    static inline int _bearPower = 0;
    static inline int _mousePower = 0;
    static inline int _rabbitPower = 0;
    static inline int _wolfSpeed = 0;
    static inline int _foxSpeed = 0;
    static inline int _bearSpeed = 0;
    static inline int _mouseSpeed = 0;
    static inline int _rabbitSpeed = 0;
    static inline int _winDaysCount = 0;
    static inline float _battleSpeed = 0.0f;
    static inline int _campMaxLevel = 0;
    static inline int _eatTimeAnHour = 0;
    static inline int _starveHoursAmount = 0;
    static inline bool _isEventAnalyticsEnabled = false;
    static inline std::string _promoMessageJson;
    static inline int _reviewGameCount = 0;
};
