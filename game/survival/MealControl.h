#pragma once
// The hero's food: every game hour, with food at hand, the eating counter moves on and every
// n-th hour a meal is spent; without food the starvation hours grow. The night's check asks
// CheckStarvation; the new-day message carries the TobrinIsStarving tip. Both counters live
// only in the preference store.
#include <string>

#include "game/survival/GameResource.h"

class MealControl : public GameResource {
public:
    MealControl() { Type = GameResourceType::FOOD; }

    void Initialize() override;
    void Reset() override;
    // The day's snapshot holds the two counters beside the count, so a resumed day starts
    // from the morning's hunger; a snapshot without them keeps the live counters.
    void SaveState(int day) override;
    void LoadState(int day) override;
    // True once the hero has starved longer than the tuning limit.
    bool CheckStarvation() const;
    std::string TobrinIsStarving() const;

    int StarveHoursAmount() const;
    int EatTimeCounter() const;

protected:
    int StartAmount() const override;

private:
    void Eat();
    void SetStarveHoursAmount(int v);
    void SetEatTimeCounter(int v);
};
