#pragma once
// The sink for failures the game catches. Each report stores the failure's trace and the local
// date and time, goes on to the analytics manager, and a report at the level Error opens the
// error panel (this component's own object) once until the panel is answered through
// ReturnDialogResult. Its gm is linked by the scene before the GameManager's creation step.
#include <string>

#include "engine/core/Debug.h"
#include "game/core/GameComponent.h"
#include "game/core/IDialogResult.h"

class ErrorsHandlerManager : public GameComponent, public IDialogResult {
public:
    // An error panel opened by the sink has not been answered yet.
    bool inProcess = false;

    void Initialize();
    void HandleException(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    // The error panel's answer: time runs again and the next Error may open the panel.
    void ReturnDialogResult(bool isOk) override;

    // The local date and time as the sink stores it ("12/26/2026 08:05:03").
    static std::string NowText();
};
