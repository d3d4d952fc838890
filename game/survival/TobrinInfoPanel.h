#pragma once
// The hero's panel in the dialog container: free skill points, power and speed, with buttons
// that spend a point on power or speed. Opened by the menu's hero button through the container.
#include <functional>

#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui
class TobrinControl;

class TobrinInfoPanel : public DialogPanel {
public:
    engine::Ref<engine::ui::Text> freeSkillPointValue;
    engine::Ref<engine::ui::Text> powerValue;
    engine::Ref<engine::ui::Text> speedValue;
    engine::Ref<engine::ui::Button> btnPowerUp;
    engine::Ref<engine::ui::Button> btnSpeedUp;
    engine::Ref<engine::ui::Button> Accept;
    // The tutorial's step after the hero's update (set by the scene's hero builder).
    std::function<void()> tutorialAfterUpdate;

    void Initialize() override;
    void ShowInfo();
    void UpdateUI();

private:
    void OnPowerUp();
    void OnSpeedUp();
    void OnAccept();

    engine::Ref<TobrinControl> _tobrin;
};
