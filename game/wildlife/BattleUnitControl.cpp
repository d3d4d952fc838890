/*
 * Rolls whether an attack lands before passing it to the model, and forwards selection to the view
 * when there is one.
 */
#include "game/wildlife/BattleUnitControl.h"

#include "engine/core/Random.h"
#include "game/survival/Unit.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/wildlife/BattleUnitView.h"

BattleUnitControl::BattleUnitControl(Unit& unit, BattleUnitView* view)
    : type(unit.type), _view(view), _model(std::make_unique<BattleUnitModel>(unit, view)) {}

bool BattleUnitControl::TakeDamageWithProbability(int value, int enemyDex) {
    const int roll = engine::Random::Range(0, 101);
    // The difference is cut toward zero: with a miss chance of 10, dexterity 6.5 against 4 gives
    // 12, so rolls 0 to 12 miss.
    const int threshold = RemoteConfigManager::GetMissProbabilityValue() +
                          static_cast<int>(_model->GetDexterity() - static_cast<float>(enemyDex));
    if (roll <= threshold) return false;
    TakeDamage(value);
    return true;
}

void BattleUnitControl::Select() {
    if (_view) _view->Select();
}

void BattleUnitControl::Unselect() {
    if (_view) _view->Unselect();
}
