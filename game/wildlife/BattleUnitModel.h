#pragma once
// The battle numbers of one side, taken from the creature when the battle starts: health,
// damage, defence and dexterity (the creature's speed). A hit takes the damage less the defence
// and never less than nothing; a heal rolls at least 15 and is capped at the maximum health.
// Made with its BattleUnitControl for one battle; it refreshes the view it is shown on.
#include <string>

#include "game/core/UnitType.h"

class Unit;
class BattleUnitView;

class BattleUnitModel {
public:
    BattleUnitModel(Unit& unit, BattleUnitView* view);

    void TakeDamage(int value);
    float GetCurrentHP() const { return static_cast<float>(_currentHp); }
    const std::string& GetName() const { return _name; }
    int GetDamage() const { return _damage; }
    bool GetIsDead() const { return _isDead; }
    UnitType GetUnitType() const { return _type; }
    float GetDexterity() const { return _dexterity; }
    float GetDefence() const { return static_cast<float>(_defence); }
    int GetMaxHP() const { return _maxHp; }
    int GetPower() const { return _power; }
    void AddDefence();
    // Returns the rolled heal, even when the maximum cut the gain.
    int HealthUp();
    bool IsHalfOfHealth() const { return _currentHp < _maxHp / 2; }

private:
    void Refresh();

    BattleUnitView* _view = nullptr;
    int _maxHp = 0;
    int _currentHp = 0;
    int _damage = 0;
    int _power = 0;
    std::string _name;
    bool _isDead = false;
    int _defence = 0;
    float _dexterity = 0;
    UnitType _type = UnitType::MOUSE;
};
