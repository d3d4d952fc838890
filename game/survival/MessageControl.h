#pragma once
// The message panel of the dialog container, with two faces: the end of a day (one button,
// which starts the new day) and the end of the game (victory or loss: a new game, or the reload
// of the day's snapshot). DialogControl::ShowEndGame and ShowNewDay fill it; each show replaces
// its buttons' listeners, so a button never carries an action of an earlier message.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "game/ui/DialogPanel.h"

class MessageControl : public DialogPanel {
public:
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::Button> btnNewGame;
    engine::Ref<engine::ui::Button> btnLoad;

    void ShowEndGame(const std::string& text);
    void ShowEndDay(const std::string& text);

    bool IsOpen() const;

private:
    void NewDay();
    void StartNewGame();
    void OnLoadPreviousDay();
    void Close();
    void Raise();
};
