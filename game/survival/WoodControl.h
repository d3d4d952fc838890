#pragma once
// The camp's wood: burnt every game hour by the camp's rate, spent on purchases only when the
// stock can pay. The hero's unloading adds to it; the night's check reads Quantity.
#include "game/survival/GameResource.h"

class WoodControl : public GameResource {
public:
    WoodControl() { Type = GameResourceType::WOOD; }

    void Reset() override;
    // Spends value and answers true when the stock covers it; otherwise spends nothing.
    bool SpendWoodWithCheck(int value);

protected:
    void OnHourUpdate() override;
    int StartAmount() const override;
};
