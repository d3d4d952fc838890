#pragma once
// The camp panel: the fire level and the prices; raises the fire level for wood and sells the
// axe. The bow and rope entries show their prices but buy nothing yet.
#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

class CampInfoControl : public DialogPanel {
public:
    engine::Ref<engine::ui::Text> _fireLevelText;
    engine::Ref<engine::ui::Text> _fireLevelPrice;
    engine::Ref<engine::ui::Button> _btnFireUp;
    engine::Ref<engine::ui::Text> _fireWoodPerLevel;
    engine::Ref<engine::ui::Text> _AxePriceText;
    engine::Ref<engine::ui::Text> _AxeMultiplyDamageText;
    engine::Ref<engine::ui::Button> _btnBuyAxe;
    engine::Ref<engine::ui::Text> _BowPriceText;
    engine::Ref<engine::ui::Button> _btnBuyBow;
    engine::Ref<engine::ui::Text> _RopePriceText;
    engine::Ref<engine::ui::Button> _btnBuyRope;
    engine::Ref<engine::ui::Button> _btnClose;

    void Initialize() override;
    void ShowCampPanel();

private:
    void UpdateUI();
    void OnFireUp();
    void OnAxeBuyClick();
    void OnBowBuyClick();
    void OnRopeBuyClick();
    void Close();
};
