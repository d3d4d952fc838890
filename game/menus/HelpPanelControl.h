#pragma once
// The help dialog: the rules with the balance values in force, built afresh from the tuning
// values each time it opens.
#include "engine/core/Object.h"
#include "game/ui/DialogPanel.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class HelpPanelControl : public DialogPanel {
public:
    engine::Ref<engine::Text> _rescue;
    engine::Ref<engine::Text> _dayLast;
    engine::Ref<engine::Text> _starvation;
    engine::Ref<engine::Text> _campLevel;
    engine::Ref<engine::Text> _pine;
    engine::Ref<engine::Text> _oak;
    engine::Ref<engine::Text> _bear;
    engine::Ref<engine::Text> _wolf;
    engine::Ref<engine::Text> _fox;
    engine::Ref<engine::Text> _rabbit;
    engine::Ref<engine::Button> Close;

    void ShowHelp();
    void UpdateUI();

private:
    void CloseClicked();
};
