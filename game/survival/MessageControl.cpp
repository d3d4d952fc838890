#include "game/survival/MessageControl.h"

#include "game/survival/BoardLinks.h"

void MessageControl::ShowEndGame(const std::string& text) {
    SetGameManagerLink();
    message.SetText(text);
    btnNewGame.SetShown(true);
    btnLoad.SetShown(true);
    btnClose.SetShown(false);
    btnNewGame.SetOnClick([this] { StartNewGame(); });
    btnLoad.SetOnClick([this] { OnLoadPreviousDay(); });
    Show();
}

void MessageControl::ShowEndDay(const std::string& text) {
    SetGameManagerLink();
    message.SetText(text);
    btnNewGame.SetShown(false);
    btnLoad.SetShown(false);
    btnClose.SetShown(true);
    btnClose.SetOnClick([this] { NewDay(); });
    Show();
}

bool MessageControl::IsOpen() const { return gameObject && gameObject->activeInHierarchy(); }

void MessageControl::Close() {
    Hide();
    FEN_TRY(gm->dialogControl.get(), Hide());
}

void MessageControl::NewDay() {
    Close();
    gm->eventManager->OnNewDay.Invoke();
}

void MessageControl::StartNewGame() {
    Close();
    gm->eventManager->OnStartNewGameEvent.Invoke();
    FEN_TRY(gm->analyticsManager.get(), StartNewGame(false));
}

void MessageControl::OnLoadPreviousDay() {
    Close();
    gm->GetReward(AdUnitType::LOAD);
    FEN_TRY(gm->analyticsManager.get(), LoadPreviousDay());
}
