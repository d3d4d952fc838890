#pragma once
// The settings dialog: one row per setting of gm->settings, built from the row template each
// time the dialog opens and destroyed when it closes, so every opening shows the stored values.
// Opened through DialogControl::ShowSettings.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ui/DialogPanel.h"

namespace engine::ui {
class Button;
}

class GameSettingsView : public DialogPanel {
public:
    // Scene configuration: the row template (it carries a GameSettingItemView), where the rows
    // go, and the close button.
    engine::Template _template;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::ui::Button> _btnClose;

    // Runs the panel base's initialisation and binds the close button to OnClose.
    void Initialize() override;
    // Builds the rows in list order, then shows the panel.
    void ShowSettings();
    // Destroys the rows (at the end of the frame) and closes the dialog.
    void OnClose() override;
};
