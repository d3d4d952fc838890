#pragma once
// The help dialog: the rules with the balance values in force, built afresh from the tuning
// values each time it opens.
#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

class HelpPanelControl : public DialogPanel {
public:
    engine::Ref<engine::ui::Text> _rescue;
    engine::Ref<engine::ui::Text> _dayLast;
    engine::Ref<engine::ui::Text> _starvation;
    engine::Ref<engine::ui::Text> _campLevel;
    engine::Ref<engine::ui::Text> _pine;
    engine::Ref<engine::ui::Text> _oak;
    engine::Ref<engine::ui::Text> _bear;
    engine::Ref<engine::ui::Text> _wolf;
    engine::Ref<engine::ui::Text> _fox;
    engine::Ref<engine::ui::Text> _rabbit;
    engine::Ref<engine::ui::Button> Close;

    void ShowHelp();
    void UpdateUI();

private:
    void CloseClicked();
};
