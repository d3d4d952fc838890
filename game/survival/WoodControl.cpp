#include "game/survival/WoodControl.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"

int WoodControl::StartAmount() const { return RemoteConfigManager::GetStartWood(); }

void WoodControl::OnHourUpdate() { Spend(static_cast<float>(gm->mainBoard->camp->GetWoodPerHour())); }

void WoodControl::Reset() {
    Quantity = RemoteConfigManager::GetStartWood();
    GameResource::Reset();
}

bool WoodControl::Covers(int amount) const { return QuantityAfterSpends() >= amount; }

bool WoodControl::SpendWoodWithCheck(int amount) {
    if (!Covers(amount)) return false;
    Spend(static_cast<float>(amount));
    return true;
}

bool WoodControl::Buy(int price, const std::function<void()>& purchase) {
    if (!Covers(price)) return false;
    // The stock is otherwise stored only at a reset and in the day snapshots: on the first day,
    // which has no snapshot, a restart would give the purchase back its price.
    engine::PlayerPrefs::Batch([&] {
        SpendCounted(price, _purchasesPaid);
        _purchasePrices += std::max(0, price);  // a price below 0 takes nothing
        purchase();
        engine::PlayerPrefs::SetInt(PrefsKey(), SettledQuantity());
    });
    return true;
}
