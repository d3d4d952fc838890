#pragma once
// The camp's wood: burnt every game hour by the camp's rate, spent on purchases only when the
// stock can pay. The hero's unloading adds to it; the night's check reads Quantity.
#include <functional>

#include "game/survival/GameResource.h"

class WoodControl : public GameResource {
public:
    WoodControl() { Type = GameResourceType::WOOD; }

    void Reset() override;
    // Spends amount and answers true when the stock left after every spend under way covers it;
    // otherwise spends nothing. The count drops one unit a frame, so a check of Quantity alone
    // would let two quick purchases share one stock.
    bool SpendWoodWithCheck(int amount);
    // A purchase: refused as SpendWoodWithCheck refuses, or else pays price and runs purchase,
    // which stores what was bought. The stock the price leaves is stored with it in one
    // transaction, so a restart keeps both the purchase and its price, or neither.
    bool Buy(int price, const std::function<void()>& purchase);

    // For the board's state report: the prices of this session's purchases, and the wood taken
    // for them so far (equal once their spends have run).
    int PurchasePrices() const { return _purchasePrices; }
    int PurchasesPaid() const { return _purchasesPaid; }

protected:
    void OnHourUpdate() override;
    int StartAmount() const override;

private:
    bool Covers(int amount) const;

    int _purchasePrices = 0;
    int _purchasesPaid = 0;
};
