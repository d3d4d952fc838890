/*
 * Names the tuning values once, so that the preference store, the remote configuration and the
 * lookup by key in RemoteConfigManager agree on the same strings. The manager's field table refers
 * to these constants and pairs them with a type, a default and a variable. The text of a string is
 * therefore part of the stored data: change it and the value saved under the old text is no longer
 * found, so the default is used.
 */
#pragma once
// The key of every tuning value, both in the preference store and in the remote configuration.
// Each string holds its own field name. "_starveDaysAmount" has no value behind it.
#include <string>
#include <vector>

// A new tuning value needs its string here, a static variable in RemoteConfigManager and a row in
// its Fields() joining the two. Without the row, no read, save or fetch touches the value.
class RemoteConfigKeys {
public:
    // The one switch whose built-in default is off; the other three default to on.
    static inline const std::string _isAdsEnabled = "_isAdsEnabled";
    static inline const std::string _isAttributionEnable = "_isAttributionEnable";
    static inline const std::string _isEconomyAnalyticsEnable = "_isEconomyAnalyticsEnable";
    static inline const std::string _iosAdsInterstitialFrequency = "_iosAdsInterstitialFrequency";
    static inline const std::string _andAdsInterstitialFrequency = "_andAdsInterstitialFrequency";
    static inline const std::string _dayLenght = "_dayLenght";
    // Held to 0 to 24, both ends included, as is the morning hour.
    static inline const std::string _nightHour = "_nightHour";
    static inline const std::string _morningHour = "_morningHour";
    static inline const std::string _startWood = "_startWood";
    static inline const std::string _oakWood = "_oakWood";
    static inline const std::string _treeWood = "_treeWood";
    static inline const std::string _timeOnOak = "_timeOnOak";
    static inline const std::string _timeOnTree = "_timeOnTree";
    static inline const std::string _tobrinStartSpeed = "_tobrinStartSpeed";
    // Held as a float, but taken from the remote configuration as a whole number.
    static inline const std::string _woodPerHour = "_woodPerHour";
    static inline const std::string _tobrinStartPower = "_tobrinStartPower";
    static inline const std::string _axePrice = "_axePrice";
    static inline const std::string _bowPrice = "_bowPrice";
    static inline const std::string _ropePrice = "_ropePrice";
    static inline const std::string _axeMultiplyAttackValue = "_axeMultiplyAttackValue";
    static inline const std::string _fireUpdatePrice = "_fireUpdatePrice";
    static inline const std::string _healthMultiplier = "_healthMultiplier";
    // Accepted from 0 to 1000; any other count goes back to the default of 10.
    static inline const std::string _animalsSpawnCount = "_animalsSpawnCount";
    static inline const std::string _wolfMaxHP = "_wolfMaxHP";
    static inline const std::string _mouseMaxHP = "_mouseMaxHP";
    static inline const std::string _rabbitMaxHP = "_rabbitMaxHP";
    static inline const std::string _foxMaxHP = "_foxMaxHP";
    static inline const std::string _bearMaxHP = "_bearMaxHP";
    static inline const std::string _missProbabilityValue = "_missProbabilityValue";
    static inline const std::string _mealPerDay = "_mealPerDay";
    static inline const std::string _startMeal = "_startMeal";
    static inline const std::string _starveDaysAmount = "_starveDaysAmount";
    static inline const std::string _wolfPower = "_wolfPower";
    static inline const std::string _foxPower = "_foxPower";
    static inline const std::string _bearPower = "_bearPower";
    static inline const std::string _mousePower = "_mousePower";
    static inline const std::string _rabbitPower = "_rabbitPower";
    // The five animal speeds are held as whole numbers, and their getters turn them into floats.
    static inline const std::string _wolfSpeed = "_wolfSpeed";
    static inline const std::string _foxSpeed = "_foxSpeed";
    static inline const std::string _bearSpeed = "_bearSpeed";
    static inline const std::string _mouseSpeed = "_mouseSpeed";
    static inline const std::string _rabbitSpeed = "_rabbitSpeed";
    static inline const std::string _winDaysCount = "_winDaysCount";
    static inline const std::string _battleSpeed = "_battleSpeed";
    static inline const std::string _campMaxLevel = "_campMaxLevel";
    static inline const std::string _eatTimeAnHour = "_eatTimeAnHour";
    static inline const std::string _starveHoursAmount = "_starveHoursAmount";
    static inline const std::string _isEventAnalyticsEnabled = "_isEventAnalyticsEnabled";

    // All keys in the order above.
    static const std::vector<std::string>& All();
};
