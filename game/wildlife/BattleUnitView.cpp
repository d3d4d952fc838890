/*
 * Shows a battle model on the panel's parts, skipping those that are not set. The model calls
 * Initialize from its constructor and UpdateUI after each change. It is held by a plain pointer,
 * so it must still exist whenever the panel is updated.
 */
#include "game/wildlife/BattleUnitView.h"

#include <cmath>
#include <sstream>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/wildlife/BattleUnitModel.h"

std::string BattleUnitView::FloatText(float v) {
    // The size test guards the cast, which is undefined for a float too large for long long; 12.0
    // gives 12 and 12.5 stays 12.5.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

void BattleUnitView::Initialize(BattleUnitModel* model) {
    SetGameManagerLink();
    _model = model;
    if (_hp) {
        _hp->SetMinValue(0);
        // The model calls this at full health, so the current value serves as the bar's maximum.
        _hp->SetMaxValue(_model->GetCurrentHP());
    }
    UpdateUI();
    // Set after UpdateUI, so the new unit's portrait replaces a dead one left from the last
    // battle.
    SetSprite();
}

void BattleUnitView::UpdateUI() {
    if (!_model) return;
    if (_nameText) _nameText->text = _model->GetName();
    if (_hp) _hp->SetValueWithoutNotify(_model->GetCurrentHP());
    if (_powerValue) _powerValue->text = std::to_string(_model->GetDamage());
    if (_defenceValue) _defenceValue->text = FloatText(_model->GetDefence());
    if (_healthValue) _healthValue->text = FloatText(_model->GetCurrentHP());
    if (_model->GetIsDead()) SetIsDead();
}

void BattleUnitView::SetSprite() {
    if (!_face || !_model) return;
    _face->sprite = gm && gm->contentManager ? gm->contentManager->GetBattleUnitSprite(_model->GetUnitType()) : "";
}

void BattleUnitView::SetIsDead() {
    if (_face) _face->sprite = _isDeadSprite;
}

void BattleUnitView::Select() {
    if (_place) _place->sprite = _placeSelected;
}

void BattleUnitView::Unselect() {
    if (_place) _place->sprite = _placeUnselected;
}
