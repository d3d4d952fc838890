#include "game/ui/DialogControl.h"

// The panels and the fade follow as the interface kit lands.
void DialogControl::Initialize() {
    if (isInitialized) return;
    SetGameManagerLink();
    isInitialized = true;
}
void DialogControl::ShowError(const std::string&) { Show(); }
void DialogControl::Show() { gameObject->SetActive(true); }
void DialogControl::Hide() { gameObject->SetActive(false); }
void DialogControl::Update() {}

// Until the panels land each Show... only shows the container.
void DialogControl::ShowEndGame(const std::string&) { Show(); }
void DialogControl::ShowNewDay(int, const std::string&) { Show(); }
void DialogControl::ShowTobrinInfoPanel() { Show(); }
void DialogControl::ShowCampInfo() { Show(); }
void DialogControl::ShowSettings() { Show(); }
void DialogControl::ShowHelp() { Show(); }
