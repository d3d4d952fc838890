#pragma once
// The camp panel: the fire level and the prices; raises the fire level for wood and sells the
// axe. The bow and rope entries show their prices but buy nothing yet.
#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class CampInfoControl : public DialogPanel {
public:
    engine::Ref<engine::Text> _fireLevelText;
    engine::Ref<engine::Text> _fireLevelPrice;
    engine::Ref<engine::Button> _btnFireUp;
    engine::Ref<engine::Text> _fireWoodPerLevel;
    engine::Ref<engine::Text> _AxePriceText;
    engine::Ref<engine::Text> _AxeMultiplyDamageText;
    engine::Ref<engine::Button> _btnBuyAxe;
    engine::Ref<engine::Text> _BowPriceText;
    engine::Ref<engine::Button> _btnBuyBow;
    engine::Ref<engine::Text> _RopePriceText;
    engine::Ref<engine::Button> _btnBuyRope;
    engine::Ref<engine::Button> _btnClose;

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
