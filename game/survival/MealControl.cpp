/*
 * Turns each game hour into either a step towards the next meal or another hour of hunger,
 * depending on whether any food is left. Eat does this from the hourly event and keeps its two
 * counters in the preference store, where the night's check and the morning's tip read them back.
 * Saving a day copies both counters to keys that end in the day number, and loading copies them
 * back over the live ones.
 */
#include "game/survival/MealControl.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/tuning/RemoteConfigManager.h"

namespace {
constexpr const char* kStarve = "StarveHoursAmount";
constexpr const char* kEatCounter = "EatTimeCounter";
}  // namespace

void MealControl::SaveState(int day) {
    GameResource::SaveState(day);
    const std::string d = std::to_string(day);
    engine::PlayerPrefs::SetInt(std::string(kStarve) + "_" + d, StarveHoursAmount());
    engine::PlayerPrefs::SetInt(std::string(kEatCounter) + "_" + d, EatTimeCounter());
}

void MealControl::LoadState(int day) {
    GameResource::LoadState(day);
    const std::string d = std::to_string(day);
    const std::string starve = std::string(kStarve) + "_" + d, eat = std::string(kEatCounter) + "_" + d;
    if (engine::PlayerPrefs::HasKey(starve)) SetStarveHoursAmount(engine::PlayerPrefs::GetInt(starve, 0));
    if (engine::PlayerPrefs::HasKey(eat)) SetEatTimeCounter(engine::PlayerPrefs::GetInt(eat, 1));
}

int MealControl::StarveHoursAmount() const { return engine::PlayerPrefs::GetInt(kStarve, 0); }
// Counting starts at 1 so that the meal falls on the n-th hour: with n = 4 the counter waits at 1,
// 2 and 3, then eats at 4 and returns to 1.
int MealControl::EatTimeCounter() const { return engine::PlayerPrefs::GetInt(kEatCounter, 1); }
void MealControl::SetStarveHoursAmount(int v) { engine::PlayerPrefs::SetInt(kStarve, v); }
void MealControl::SetEatTimeCounter(int v) { engine::PlayerPrefs::SetInt(kEatCounter, v); }

int MealControl::StartAmount() const { return RemoteConfigManager::GetStartMeal(); }

void MealControl::Initialize() {
    GameResource::Initialize();
    gm->eventManager->OnHouerUpdate.AddListener(this, &MealControl::Eat);
}

void MealControl::Reset() {
    // Set before the base call, which stores and shows whatever Quantity holds.
    Quantity = RemoteConfigManager::GetStartMeal();
    SetStarveHoursAmount(0);
    SetEatTimeCounter(1);
    GameResource::Reset();
}

void MealControl::Eat() {
    if (Quantity != 0) {
        int c = EatTimeCounter();
        int n = RemoteConfigManager::EatTimeAnHour();
        // An n of 0 would divide by zero; the counter itself stands in, and as long as it is not 0
        // the hour counts as waiting.
        int r = n == 0 ? c : c % n;
        if (r != 0) {
            SetEatTimeCounter(c + 1);
            engine::Debug::Log(fmt::format("Tobrin wait for ate {}", c + 1));
        } else {
            Spend(RemoteConfigManager::GetMealPerDay());
            // Hunger is cleared by the meal itself; an hour of waiting with food at hand leaves
            // the starved hours as they were.
            SetStarveHoursAmount(0);
            SetEatTimeCounter(1);
            engine::Debug::Log("Tobrin ate!");
        }
    } else {
        int s = StarveHoursAmount() + 1;
        SetStarveHoursAmount(s);
        engine::Debug::Log(fmt::format("Tobrin's been starving for {} hours.", s));
    }
    SetCaption();
}

// Reaching the limit is still survived: with a limit of 10, the 11th hour is the one that loses.
bool MealControl::CheckStarvation() const { return StarveHoursAmount() > RemoteConfigManager::GetStarveHoursAmount(); }

std::string MealControl::TobrinIsStarving() const {
    int starve = StarveHoursAmount();
    // Tested before the food count, so one hour short of the limit the warning shows even when
    // food has since been found.
    if (RemoteConfigManager::GetStarveHoursAmount() - starve == 1) return "\n[Tobrin is starving to death.]";
    if (Quantity != 0 || starve == 0) return "";
    return fmt::format("\n[Tobrin's been starving for {} hours]", starve);
}
