/*
 * Fills one panel for either outcome: sets the text, switches the three buttons and binds their
 * handlers, then raises and shows it. A click closes the panel first and only then passes the
 * choice on through the event manager or the game manager.
 */
#include "game/survival/MessageControl.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogControl.h"

namespace {
void SetShown(engine::ui::Button& b, bool on) { b.gameObject->SetActive(on); }
}  // namespace

void MessageControl::Raise() {
    // The result of a night or a battle is drawn above any window the player had open.
    if (gameObject) gameObject->SetAsLastSibling();
}

void MessageControl::ShowEndGame(const std::string& text) {
    // The button handlers need gm, so it is linked before any click.
    SetGameManagerLink();
    message->text = text;
    SetShown(*btnNewGame, true);
    SetShown(*btnLoad, true);
    SetShown(*btnClose, false);
    btnNewGame->onClick.RemoveAllListeners();
    btnNewGame->onClick.AddListener(this, &MessageControl::StartNewGame);
    btnLoad->onClick.RemoveAllListeners();
    btnLoad->onClick.AddListener(this, &MessageControl::OnLoadPreviousDay);
    Raise();
    Show();
}

void MessageControl::ShowEndDay(const std::string& text) {
    SetGameManagerLink();
    message->text = text;
    SetShown(*btnNewGame, false);
    SetShown(*btnLoad, false);
    SetShown(*btnClose, true);
    btnClose->onClick.RemoveAllListeners();
    btnClose->onClick.AddListener(this, &MessageControl::NewDay);
    Raise();
    Show();
}

// False also while a parent object is inactive, even if the panel itself is switched on.
bool MessageControl::IsOpen() const { return gameObject && gameObject->activeInHierarchy(); }

void MessageControl::Close() {
    // Any other window the player left open stays, with the container under it.
    if (gm->dialogControl)
        gm->dialogControl->ClosePanel(*this);
    else
        Hide();
}

void MessageControl::NewDay() {
    // Closing comes first, so a message that a listener shows during the event is not closed again
    // after it.
    Close();
    gm->eventManager->OnNewDay.Invoke();
}

void MessageControl::StartNewGame() {
    Close();
    gm->eventManager->OnStartNewGameEvent.Invoke();
    gm->analyticsManager->StartNewGame(false);
}

void MessageControl::OnLoadPreviousDay() {
    Close();
    // The day is not loaded here; the game manager is asked for the LOAD reward.
    gm->GetReward(AdUnitType::LOAD);
    gm->analyticsManager->LoadPreviousDay();
}
