#include "game/core/ErrorsHandlerManager.h"

#include <ctime>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/CoreLinks.h"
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
    engine::PlayerPrefs::SetString(ErrorKey::_Errors_LastError, stackTrace);
    engine::PlayerPrefs::SetString(ErrorKey::_Errors_LastDate, NowText());
    CoreLinks::ErrorEvent(*gm, logString, engine::LogTypeName(type));
    if (type != engine::LogType::Error || inProcess) return;
    inProcess = true;
    CoreLinks::ShowError(*gm, stackTrace);
    gameObject->SetActive(true);
    // Over any window already open (a failure can come while the morning's message is up).
    gameObject->SetAsLastSibling();
}

void ErrorsHandlerManager::ReturnDialogResult(bool) {
    engine::Time::SetTimeScale(1);
    inProcess = false;
}
