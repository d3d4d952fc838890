#pragma once
// One side of a battle as the battle board sees it: it owns the side's model, makes the dodge
// roll when the other side attacks, and marks its panel as the acting side. The board makes a
// new control for each side at the start of every battle.
#include <memory>
#include <string>

#include "game/core/UnitType.h"
#include "game/wildlife/BattleUnitModel.h"

class Unit;
class BattleUnitView;

class BattleUnitControl {
public:
    BattleUnitControl(Unit& unit, BattleUnitView* view);

    UnitType type = UnitType::MOUSE;

    // The dodge roll: a roll of 0 to 100 lands the hit when it is above the miss chance plus
    // this side's dexterity over the attacker's. Returns whether it landed.
    bool TakeDamageWithProbability(int value, int enemyDex);
    void TakeDamage(int value) { _model->TakeDamage(value); }
    int GetDamageValue() const { return _model->GetDamage(); }
    int GetDexterity() const { return static_cast<int>(_model->GetDexterity()); }
    bool IsDead() const { return _model->GetIsDead(); }
    void Defence() { _model->AddDefence(); }
    int Heal() { return _model->HealthUp(); }
    const std::string& GetName() const { return _model->GetName(); }
    void Select();
    void Unselect();
    void MarkDefender() { Select(); }

    const BattleUnitModel& model() const { return *_model; }

private:
    BattleUnitView* _view = nullptr;
    std::unique_ptr<BattleUnitModel> _model;
};
