/*
 * Keeps a resource's count and changes it one unit per frame through sequences. Several sequences
 * may run at once; _unitsToAdd and _unitsToSpend total what they still have to do, which lets
 * SettledQuantity tell the final count early. The live count and the daily snapshots are stored
 * under separate keys, and both are range-checked when read.
 */
#include "game/survival/GameResource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

// These names form part of the stored keys, so changing one would orphan counts already saved.
const char* GameResourceTypeName(GameResourceType t) {
    switch (t) {
        case GameResourceType::WOOD: return "WOOD";
        case GameResourceType::FOOD: return "FOOD";
    }
    return "UNKNOWN";
}

std::string GameResource::PrefsKey() const { return std::string("GameResource_") + GameResourceTypeName(Type); }

std::string GameResource::DayKey(int day) const {
    return std::string("Resource_") + GameResourceTypeName(Type) + "_" + std::to_string(day);
}

void GameResource::Initialize() {
    SetGameManagerLink();
    auto& events = *gm->eventManager;
    events.OnHouerUpdate.AddListener(this, &GameResource::OnHourUpdate);
    events.OnRestartEvent.AddListener(this, &GameResource::Reset);
    events.OnStartNewGameEvent.AddListener(this, &GameResource::Reset);
    events.Reset.AddListener(this, &GameResource::Reset);
    Quantity = LoadFromPrefs();
    SetCaption();
}

void GameResource::Add(int amount) { StartSequence(AddSequence(amount)); }

void GameResource::Spend(float amount) { StartSequence(SpendSequence(amount)); }

// The sequence keeps a reference to taken across frames, so the caller's variable must outlive it.
void GameResource::SpendCounted(int amount, int& taken) {
    StartSequence(SpendSequence(static_cast<float>(amount), &taken));
}

engine::Sequence GameResource::AddSequence(int i) {
    // Counted down as the units land; a sequence cut short (its object gone) leaves the rest.
    struct Pending {
        int& units;
        int left;
        ~Pending() { units -= left; }
    } pending{_unitsToAdd, std::max(0, i)};
    // The whole amount is announced at once, then moves unit by unit into Quantity: after the
    // first step of Add(3), Quantity is 1 higher and 2 are pending, so the settled count is
    // unchanged.
    _unitsToAdd += pending.left;
    for (int j = 0; j < i; ++j) {
        Quantity += 1;
        --_unitsToAdd;
        --pending.left;
        SetCaption();
        co_await engine::NextFrame();
    }
}

engine::Sequence GameResource::SpendSequence(float i, int* taken) {
    // The units the loop below takes: the smallest whole number not below i.
    int units = i > 0 ? static_cast<int>(std::min(std::ceil(static_cast<double>(i)), 2e9)) : 0;
    struct Pending {
        int& units;
        int left;
        ~Pending() { units -= left; }
    } pending{_unitsToSpend, units};
    _unitsToSpend += units;
    // An amount of 2.5 runs for j = 0, 1 and 2, taking 3 units, the same number as announced
    // above.
    for (int j = 0; static_cast<float>(j) < i; ++j) {
        // Tested before the decrement: spending 5 from a count of 2 runs all five steps but adds
        // only 2 to taken.
        if (taken && Quantity > 0) ++*taken;
        Quantity = Quantity - 1 > 0 ? Quantity - 1 : 0;
        --_unitsToSpend;
        --pending.left;
        SetCaption();
        co_await engine::NextFrame();
    }
}

// With Quantity 10, 4 to add and 6 to spend this gives 8, while QuantityAfterSpends gives 4.
// Spends may exceed the stock, hence the floor at 0.
int GameResource::SettledQuantity() const { return std::max(0, Quantity + _unitsToAdd - _unitsToSpend); }

int GameResource::QuantityAfterSpends() const { return std::max(0, Quantity - _unitsToSpend); }

void GameResource::Reset() {
    // Stores the count as it stands; StartAmount is not applied here, so an override that wants it
    // must set Quantity first.
    SaveToPrefs();
    SetCaption();
}

namespace {
// Far above any stock a game gathers, and far enough below the int limit that adding to it
// cannot overflow.
constexpr int kMaxStoredCount = 100'000'000;

// A count cannot be negative; a stored negative one is damage and reads as nothing, one past
// kMaxStoredCount reads as kMaxStoredCount.
int StoredCount(const std::string& key, int defaultValue) {
    int v = engine::PlayerPrefs::GetInt(key, defaultValue);
    if (v >= 0 && v <= kMaxStoredCount) return v;
    // The replacement is only returned, not written back: the store keeps the bad value until the
    // next save under that key.
    const int used = v < 0 ? 0 : kMaxStoredCount;
    engine::Debug::LogWarning("Stored count " + key + " = " + std::to_string(v) + " is out of range; using " +
                              std::to_string(used));
    return used;
}
}  // namespace

int GameResource::LoadFromPrefs() {
    // StartAmount is used when nothing is stored yet; a stored 0 stays 0.
    Quantity = StoredCount(PrefsKey(), StartAmount());
    return Quantity;
}

void GameResource::SetCaption() {
    if (value) value->text = std::to_string(Quantity);
}

void GameResource::SaveToPrefs() { engine::PlayerPrefs::SetInt(PrefsKey(), Quantity); }

void GameResource::SaveState(int day) { engine::PlayerPrefs::SetInt(DayKey(day), SettledQuantity()); }

void GameResource::LoadState(int day) {
    // A day without a snapshot reads as 0, not as the start amount.
    Quantity = StoredCount(DayKey(day), 0);
    SetCaption();
}
