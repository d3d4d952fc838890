#pragma once
// One of the battle panel's two unit panels: the name, the health bar, the portrait (the dead
// portrait once the unit has fallen), the place marker that shows whose turn it is, and the
// damage, defence and health values. Scene component reused by every battle; each new model
// re-initialises it.
#include <string>

#include "engine/core/Object.h"
#include "game/core/GameComponent.h"

namespace engine::ui {
class Text;
class Slider;
class Image;
}  // namespace engine::ui

class BattleUnitModel;

class BattleUnitView : public GameComponent {
public:
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Slider> _hp;
    engine::Ref<engine::ui::Image> _face;
    engine::Ref<engine::ui::Image> _place;
    engine::Ref<engine::ui::Text> _powerValue;
    engine::Ref<engine::ui::Text> _defenceValue;
    engine::Ref<engine::ui::Text> _healthValue;
    std::string _placeUnselected;
    std::string _placeSelected;
    std::string _isDeadSprite;

    void Initialize(BattleUnitModel* model);
    void UpdateUI();
    void SetSprite();
    void SetIsDead();
    void Select();
    void Unselect();
    void SetModel(BattleUnitModel* model) { _model = model; }

    // Whole numbers without a decimal part, as a float is shown.
    static std::string FloatText(float v);

private:
    BattleUnitModel* _model = nullptr;
};
