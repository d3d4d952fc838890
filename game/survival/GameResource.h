#pragma once
// A counted resource of the board (wood, food): the count in memory, its caption, changes of
// one unit per frame (the first unit at once), the start amount stored at each reset and a
// snapshot for every new day. WoodControl burns by the hour; MealControl eats and starves.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

enum class GameResourceType : int { WOOD = 1, FOOD = 10 };

const char* GameResourceTypeName(GameResourceType t);

class GameResource : public GameComponent {
public:
    GameResourceType Type = GameResourceType::WOOD;
    engine::Ref<engine::ui::Text> value;
    int Quantity = 0;

    virtual void Initialize();
    // Takes the smallest whole number of units not below amount, one per frame, stopping at 0.
    virtual void Spend(float amount);
    virtual void Reset();
    virtual int LoadFromPrefs();

    // Adds amount units, one per frame.
    void Add(int amount);
    void SaveToPrefs();
    // The snapshot holds the count the running add and spend sequences are moving to, so a day
    // saved mid-way through a meal resumes with the meal eaten, as the player saw it settle.
    virtual void SaveState(int day);
    virtual void LoadState(int day);
    // Quantity once the running sequences have finished.
    int SettledQuantity() const;
    // Quantity once the running spends have taken their units (adds under way not counted).
    int QuantityAfterSpends() const;

    std::string PrefsKey() const;
    std::string DayKey(int day) const;

protected:
    virtual void OnHourUpdate() {}
    virtual int StartAmount() const = 0;
    void SetCaption();
    // As Spend, counting in taken each unit that really left the count (none is taken at 0).
    void SpendCounted(int amount, int& taken);

private:
    int _unitsToAdd = 0;
    int _unitsToSpend = 0;
    engine::Sequence AddSequence(int i);
    engine::Sequence SpendSequence(float i, int* taken = nullptr);
};
