#pragma once
// The hero's panel in the dialog container: free skill points, power and speed, with buttons
// that spend a point on power or speed. Opened by the menu's hero button through the container.
#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine {
class Text;
class Button;
}  // namespace engine
class TobrinControl;

class TobrinInfoPanel : public DialogPanel {
public:
    engine::Ref<engine::Text> freeSkillPointValue;
    engine::Ref<engine::Text> powerValue;
    engine::Ref<engine::Text> speedValue;
    engine::Ref<engine::Button> btnPowerUp;
    engine::Ref<engine::Button> btnSpeedUp;
    engine::Ref<engine::Button> Accept;

    void Initialize() override;
    void ShowInfo();
    void UpdateUI();

private:
    void OnPowerUp();
    void OnSpeedUp();
    void OnAccept();

    engine::Ref<TobrinControl> _tobrin;
};
