/*
 * Records a caught failure in the preferences, passes it to analytics and, for an Error, opens the
 * error panel, with inProcess keeping a second panel from opening until ReturnDialogResult clears
 * it.
 */
#include "game/core/ErrorsHandlerManager.h"

#include <ctime>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ErrorKey.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"

void ErrorsHandlerManager::Initialize() {
    SetGameManagerLink();
    inProcess = false;
    gm->loader->incrementSliderEvent.Invoke();
}

std::string ErrorsHandlerManager::NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

void ErrorsHandlerManager::HandleException(const std::string& logString, const std::string& stackTrace,
                                           engine::LogType type) {
    // The preferences keep the trace, while logString goes only to the analytics event; both steps
    // run even while a panel is open.
    engine::PlayerPrefs::SetString(ErrorKey::_Errors_LastError, stackTrace);
    engine::PlayerPrefs::SetString(ErrorKey::_Errors_LastDate, NowText());
    gm->links.errorEvent(logString, engine::LogTypeName(type));
    if (type != engine::LogType::Error || inProcess) return;
    // Set before the dialog is shown, so an Error reported while it is being built returns above.
    inProcess = true;
    gm->links.showError(stackTrace);
    gameObject->SetActive(true);
}

void ErrorsHandlerManager::ReturnDialogResult(bool) {
    engine::Time::SetTimeScale(1);
    inProcess = false;
}
