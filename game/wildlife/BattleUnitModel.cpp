/*
 * Copies the creature's numbers once, then changes only health, defence and the dead flag as the
 * battle goes on. Each change ends by refreshing the view, so the panel follows by itself.
 */
#include "game/wildlife/BattleUnitModel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/survival/Unit.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/BattleUnitView.h"

namespace {
constexpr int kMinHeal = 15;
constexpr int kHealSpread = 7;
}  // namespace

BattleUnitModel::BattleUnitModel(Unit& unit, BattleUnitView* view) {
    _maxHp = unit.GetMaxHP();
    _name = UnitTypeName(unit.type);
    _damage = unit.GetDamage();
    _power = unit.GetPower();
    // The hero's defence is the speed he gained over his start speed.
    _defence = unit.type == UnitType::TOBRIN
                   ? static_cast<int>(unit.GetSpeed() - static_cast<float>(RemoteConfigManager::GetTobrinStartSpeed()))
                   : 0;
    _currentHp = _maxHp;
    _dexterity = unit.GetSpeed();
    _view = view;
    _type = unit.type;
    // Comes last because the view reads the name, health and type from this model at once.
    if (_view) _view->Initialize(this);
}

void BattleUnitModel::TakeDamage(int value) {
    // A hit weaker than the defence takes nothing; it never heals.
    const int taken = std::max(0, value - _defence);
    _currentHp = std::max(0, _currentHp - taken);
    // Nothing clears this flag, so a later heal raises the health but the side stays dead.
    if (_currentHp == 0) _isDead = true;
    Refresh();
}

void BattleUnitModel::AddDefence() {
    _defence += 1;
    Refresh();
}

int BattleUnitModel::HealthUp() {
    // Range leaves out its upper bound: damage 20 rolls 13 to 26, and a 13 or 14 becomes 15.
    const int heal = std::max(kMinHeal, engine::Random::Range(_damage - kHealSpread, _damage + kHealSpread));
    _currentHp = std::min(_currentHp + heal, _maxHp);
    Refresh();
    return heal;
}

void BattleUnitModel::Refresh() {
    if (_view) _view->UpdateUI();
}
