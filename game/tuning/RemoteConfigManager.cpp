/*
 * Moves the balance values between the static members that the getters read, the preference store
 * and the remote service's answer. One table, Fields(), ties each key to its type, default and
 * member, and the reading, checking, storing and applying steps walk it. The local path reads the
 * store, puts defaults in place of unusable values and raises LoadEvent. The remote path
 * subscribes ApplyRemoteSettings, which lays the accepted values over the held ones, then stores
 * the whole table and raises LoadEvent. The values are shared statics without a lock.
 */
#include "game/tuning/RemoteConfigManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// The service the apply step is subscribed to; a new service needs its own subscription.
std::uint64_t g_subscribedService = 0;
}  // namespace

// One row of the table. The pointer's type must agree with type: the switches below call std::get
// by type, which throws std::bad_variant_access on a mismatch.
struct RemoteConfigManager::Field {
    // A reference, not a copy, so it must be bound to a string that outlives the table.
    const std::string& key;
    ValueType type;
    float builtInDefault;
    std::variant<bool*, int*, float*> value;
};

// Built on the first call and kept for the rest of the run. A new tuning value needs a row here,
// or it is never read from the store, fetched, checked or saved and stays at its initial 0 or
// false.
const std::vector<RemoteConfigManager::Field>& RemoteConfigManager::Fields() {
    static const std::vector<Field> fields = {
        {RemoteConfigKeys::_isAdsEnabled, ValueType::Bool, 0, &_isAdsEnabled},
        {RemoteConfigKeys::_isAttributionEnable, ValueType::Bool, 1, &_isAttributionEnable},
        {RemoteConfigKeys::_isEconomyAnalyticsEnable, ValueType::Bool, 1, &_isEconomyAnalyticsEnable},
        {RemoteConfigKeys::_iosAdsInterstitialFrequency, ValueType::Int, 10, &_iosAdsInterstitialFrequency},
        {RemoteConfigKeys::_andAdsInterstitialFrequency, ValueType::Int, 10, &_andAdsInterstitialFrequency},
        {RemoteConfigKeys::_dayLenght, ValueType::Float, 80, &_dayLenght},
        {RemoteConfigKeys::_nightHour, ValueType::Float, 20, &_nightHour},
        {RemoteConfigKeys::_morningHour, ValueType::Float, 8, &_morningHour},
        {RemoteConfigKeys::_startWood, ValueType::Int, 15, &_startWood},
        {RemoteConfigKeys::_oakWood, ValueType::Int, 15, &_oakWood},
        {RemoteConfigKeys::_treeWood, ValueType::Int, 15, &_treeWood},
        {RemoteConfigKeys::_timeOnOak, ValueType::Int, 3, &_timeOnOak},
        {RemoteConfigKeys::_timeOnTree, ValueType::Int, 2, &_timeOnTree},
        {RemoteConfigKeys::_tobrinStartSpeed, ValueType::Int, 10, &_tobrinStartSpeed},
        {RemoteConfigKeys::_woodPerHour, ValueType::Float, 1, &_woodPerHour},
        {RemoteConfigKeys::_tobrinStartPower, ValueType::Int, 20, &_tobrinStartPower},
        {RemoteConfigKeys::_axePrice, ValueType::Int, 10, &_axePrice},
        {RemoteConfigKeys::_bowPrice, ValueType::Int, 20, &_bowPrice},
        {RemoteConfigKeys::_ropePrice, ValueType::Int, 20, &_ropePrice},
        {RemoteConfigKeys::_axeMultiplyAttackValue, ValueType::Int, 2, &_axeMultiplyAttackValue},
        {RemoteConfigKeys::_fireUpdatePrice, ValueType::Int, 10, &_fireUpdatePrice},
        {RemoteConfigKeys::_healthMultiplier, ValueType::Int, 5, &_healthMultiplier},
        {RemoteConfigKeys::_animalsSpawnCount, ValueType::Int, 10, &_animalsSpawnCount},
        {RemoteConfigKeys::_wolfMaxHP, ValueType::Int, 150, &_wolfMaxHP},
        {RemoteConfigKeys::_mouseMaxHP, ValueType::Int, 50, &_mouseMaxHP},
        {RemoteConfigKeys::_rabbitMaxHP, ValueType::Int, 90, &_rabbitMaxHP},
        {RemoteConfigKeys::_foxMaxHP, ValueType::Int, 100, &_foxMaxHP},
        {RemoteConfigKeys::_bearMaxHP, ValueType::Int, 300, &_bearMaxHP},
        {RemoteConfigKeys::_missProbabilityValue, ValueType::Int, 20, &_missProbabilityValue},
        {RemoteConfigKeys::_mealPerDay, ValueType::Float, 5, &_mealPerDay},
        {RemoteConfigKeys::_startMeal, ValueType::Int, 0, &_startMeal},
        {RemoteConfigKeys::_wolfPower, ValueType::Int, 25, &_wolfPower},
        {RemoteConfigKeys::_foxPower, ValueType::Int, 20, &_foxPower},
        {RemoteConfigKeys::_bearPower, ValueType::Int, 40, &_bearPower},
        {RemoteConfigKeys::_mousePower, ValueType::Int, 10, &_mousePower},
        {RemoteConfigKeys::_rabbitPower, ValueType::Int, 15, &_rabbitPower},
        {RemoteConfigKeys::_wolfSpeed, ValueType::Int, 25, &_wolfSpeed},
        {RemoteConfigKeys::_foxSpeed, ValueType::Int, 20, &_foxSpeed},
        {RemoteConfigKeys::_bearSpeed, ValueType::Int, 40, &_bearSpeed},
        {RemoteConfigKeys::_mouseSpeed, ValueType::Int, 10, &_mouseSpeed},
        {RemoteConfigKeys::_rabbitSpeed, ValueType::Int, 15, &_rabbitSpeed},
        {RemoteConfigKeys::_winDaysCount, ValueType::Int, 28, &_winDaysCount},
        {RemoteConfigKeys::_battleSpeed, ValueType::Float, 1, &_battleSpeed},
        {RemoteConfigKeys::_campMaxLevel, ValueType::Int, 3, &_campMaxLevel},
        {RemoteConfigKeys::_eatTimeAnHour, ValueType::Int, 6, &_eatTimeAnHour},
        {RemoteConfigKeys::_starveHoursAmount, ValueType::Int, 36, &_starveHoursAmount},
        {RemoteConfigKeys::_isEventAnalyticsEnabled, ValueType::Bool, 1, &_isEventAnalyticsEnabled},
    };
    return fields;
}

// The public view of the rows, without the member pointers. It is derived from Fields(), so the
// two cannot drift apart, and its key references bind to the same strings.
const std::vector<RemoteConfigManager::ValueInfo>& RemoteConfigManager::Table() {
    static const std::vector<ValueInfo> table = [] {
        std::vector<ValueInfo> t;
        for (const auto& f : Fields()) t.push_back({f.key, f.type, f.builtInDefault});
        return t;
    }();
    return table;
}

// Walks the rows until the key matches and converts whatever type the row points to. Large ints
// can lose their last digits in a float: 16777217 comes back as 16777216.
float RemoteConfigManager::CurrentValue(const std::string& key) {
    for (const auto& f : Fields()) {
        if (f.key != key) continue;
        return std::visit([](auto* p) { return static_cast<float>(*p); }, f.value);
    }
    // The same result as a held zero or false, so a caller cannot tell an unknown key from it.
    return 0;
}

// The empty braces give each member its own type's zero: false, 0 or 0.0f. The store is untouched
// and LoadEvent is not raised, so a later local read brings the stored values back.
void RemoteConfigManager::ClearValues() {
    for (const auto& f : Fields()) std::visit([](auto* p) { *p = {}; }, f.value);
}

// Overwrites every held value, also those set by an earlier fetch. It does not raise LoadEvent
// itself: ReadLocalRemoteSettings does so afterwards, and the fetch path leaves it to
// SaveSettingsInFile.
void RemoteConfigManager::ReadFromPrefs() {
    for (const auto& f : Fields()) {
        switch (f.type) {
            // Bools are stored as ints, and only exactly 1 reads as true: a stored 2 gives false.
            case ValueType::Bool:
                *std::get<bool*>(f.value) = engine::PlayerPrefs::GetInt(f.key, f.builtInDefault != 0 ? 1 : 0) == 1;
                break;
            case ValueType::Int:
                *std::get<int*>(f.value) = engine::PlayerPrefs::GetInt(f.key, static_cast<int>(f.builtInDefault));
                break;
            case ValueType::Float:
                *std::get<float*>(f.value) = engine::PlayerPrefs::GetFloat(f.key, f.builtInDefault);
                break;
        }
    }
    // The store may hold any number, so the check follows the read: a stored night hour of 30
    // becomes 20 again. Only the member changes here, not the stored entry.
    RefuseUnusableValues();
    engine::Debug::Log("RemoteConfig get data from local prefs");
}

// Takes a double so that int and float values arrive unrounded. A key outside the list of ranges
// only has to be finite; a negative price, for example, passes.
bool RemoteConfigManager::IsUsable(const std::string& key, double v) {
    struct Range {
        const std::string& key;
        double min, max;
    };
    // Both ends are allowed: a spawn count of 1000 is usable and 1001 is not.
    const Range ranges[] = {
        {RemoteConfigKeys::_nightHour, 0, 24},
        {RemoteConfigKeys::_morningHour, 0, 24},
        {RemoteConfigKeys::_animalsSpawnCount, 0, kMaxAnimalsSpawnCount},
        {RemoteConfigKeys::_campMaxLevel, 0, kMaxCampLevel},
    };
    // Must stay ahead of the range test: NaN compares false with both bounds and would otherwise
    // pass it.
    if (!std::isfinite(v)) return false;
    for (const auto& r : ranges)
        if (r.key == key && (v < r.min || v > r.max)) return false;
    return true;
}

void RemoteConfigManager::RefuseUnusableValues() {
    for (const auto& f : Fields()) {
        double v = std::visit([](auto* p) { return static_cast<double>(*p); }, f.value);
        if (IsUsable(f.key, v)) continue;
        // Logged before the default is written, and v still holds the refused number.
        engine::Debug::LogWarning("Tuning value " + f.key + " = " + std::to_string(v) +
                                  " cannot be used; keeping the default " + std::to_string(f.builtInDefault));
        // Dereferencing p yields a reference type, so the reference is stripped to get the type
        // for the cast: the float default 10 becomes the int 10 for the spawn count.
        std::visit([&f](auto* p) { *p = static_cast<std::remove_reference_t<decltype(*p)>>(f.builtInDefault); },
                   f.value);
    }
}

// LoadEvent comes last, so its listeners read values that have been filled and checked.
void RemoteConfigManager::ReadLocalRemoteSettings() {
    ReadFromPrefs();
    LoadEvent.Invoke();
}

void RemoteConfigManager::SaveSettingsInFile() {
    // One transaction: the stored copy is never half old, half new.
    engine::PlayerPrefs::Batch([] {
        // Writes every row, not just those an answer changed. From then on each key is present in
        // the store, so a later local read finds the saved value and no longer falls back to the
        // built-in default.
        for (const auto& f : Fields()) {
            switch (f.type) {
                case ValueType::Bool: engine::PlayerPrefs::SetInt(f.key, *std::get<bool*>(f.value) ? 1 : 0); break;
                case ValueType::Int: engine::PlayerPrefs::SetInt(f.key, *std::get<int*>(f.value)); break;
                case ValueType::Float: engine::PlayerPrefs::SetFloat(f.key, *std::get<float*>(f.value)); break;
            }
        }
    });
    engine::Debug::Log("Remote Config save to file");
    // Raised after the batch, when members and stored copy have both been dealt with. This is the
    // fetch path's only LoadEvent.
    LoadEvent.Invoke();
}

bool RemoteConfigManager::IsInternetReachable() {
    return engine::RemoteConfigService::Instance().IsInternetReachable();
}

void RemoteConfigManager::LoadFromServer() {
    auto& service = engine::RemoteConfigService::Instance();
    // Without a current scene the attachment is skipped, but the fetch is still requested.
    if (auto* scene = engine::Scene::Current()) engine::RemoteConfigService::AttachTo(*scene);
    // Subscribing again on a second call would apply (and raise LoadEvent) twice per fetch.
    if (g_subscribedService != service.serial()) {
        service.AddFetchCompletedListener(&ApplyRemoteSettings);
        g_subscribedService = service.serial();
    }
    // The user and app attribute records carry no fields.
    service.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
}

// Runs on each completed fetch. Whatever the origin, it ends in the same check and save, so
// LoadEvent is raised even when no value changed.
void RemoteConfigManager::ApplyRemoteSettings(const engine::ConfigResponse& configResponse) {
    const auto& config = engine::RemoteConfigService::Instance().config();
    switch (configResponse.requestOrigin) {
        case engine::ConfigOrigin::Remote:
        case engine::ConfigOrigin::Cached:
            // A key the answer lacks keeps the value held now, so a partial answer cannot zero
            // the day length and store the zero for later; a value of the wrong type or out of
            // range is refused with a warning and the held value kept too.
            for (const auto& f : Fields()) {
                if (!config.HasKey(f.key)) continue;
                const nlohmann::json& v = config.values()[f.key];
                // The wood burn rate is configured as a whole number.
                const bool wantsInt = f.type == ValueType::Int || f.key == RemoteConfigKeys::_woodPerHour;
                const char* wanted =
                    f.type == ValueType::Bool ? "a boolean" : (wantsInt ? "a whole number" : "a number");
                // A bool row also accepts a number, while a number row refuses true and false.
                const bool typeOk = f.type == ValueType::Bool ? (v.is_boolean() || v.is_number()) : v.is_number();
                bool inRange = typeOk;
                // The range is tested on the double, before any conversion to int. Whole-number
                // rows are judged by the truncated value: a spawn count of 1000.9 counts as 1000
                // and passes, while 2147483648 is refused as too big for an int.
                if (typeOk && v.is_number()) {
                    const double d = v.get<double>();
                    inRange = wantsInt ? (std::trunc(d) >= INT32_MIN && std::trunc(d) <= INT32_MAX)
                                       : std::fabs(d) <= std::numeric_limits<float>::max();
                    // So is a value past the game's own limits (hours, the spawn count).
                    if (inRange) inRange = IsUsable(f.key, wantsInt ? std::trunc(d) : d);
                }
                // A wrong type also lands here, because inRange started as typeOk; typeOk then
                // picks the wording.
                if (!inRange) {
                    engine::Debug::LogWarning("Remote Config: \"" + f.key + "\" is " +
                                              (typeOk ? std::string("out of range") : std::string("not ") + wanted) +
                                              " (" + v.dump() + "); the value is kept");
                    // Skips this key only; the remaining rows are still applied.
                    continue;
                }
                switch (f.type) {
                    case ValueType::Bool: {
                        bool* p = std::get<bool*>(f.value);
                        *p = config.GetBool(f.key, *p);
                        break;
                    }
                    case ValueType::Int: {
                        int* p = std::get<int*>(f.value);
                        *p = config.GetInt(f.key, *p);
                        break;
                    }
                    case ValueType::Float: {
                        float* p = std::get<float*>(f.value);
                        *p = wantsInt ? static_cast<float>(config.GetInt(f.key, static_cast<int>(*p)))
                                      : config.GetFloat(f.key, *p);
                        break;
                    }
                }
            }
            break;
        // Takes no values from the answer: the members are filled from the store again, with
        // defaults for absent keys.
        case engine::ConfigOrigin::Default: ReadFromPrefs(); break;
    }
    // Must precede the save, so that what is stored has passed the check. It also covers held
    // values that the answer left alone.
    RefuseUnusableValues();
    engine::Debug::Log("Remote Config get data from server");
    SaveSettingsInFile();
}
