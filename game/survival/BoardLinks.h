#pragma once
// Where the board meets parts that other subsystems build. Their headers are included once they
// are in the tree, and FEN_TRY calls an operation only when the linked class has it: parts that
// are still placeholders (or not yet written) are skipped, and each call lights up as its
// owner fills the class in. Once every part is in, the calls become plain calls.
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

#include "game/tuning/RemoteConfigManager.h"

#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"

#include "game/survival/TobrinControl.h"
#include "game/survival/Unit.h"

#include "game/routes/PathCalculator.h"
#include "game/routes/WaypointsControl.h"

#if __has_include("game/wildlife/BattleBoard.h")
#include "game/wildlife/BattleBoard.h"
#endif

#include "game/menus/TutorialControl.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"

// Calls obj->call when obj is set and its class has that operation; otherwise nothing.
#define FEN_TRY(obj, call)                              \
    [&](auto* fenTarget_) {                             \
        if constexpr (requires { fenTarget_->call; }) { \
            if (fenTarget_) fenTarget_->call;           \
        }                                               \
    }((obj))

// The same for an operation with a result: fallback when the call cannot be made.
#define FEN_TRY_OR(obj, call, fallback)                                              \
    [&](auto* fenTarget_) {                                                          \
        if constexpr (requires { fenTarget_->call; }) {                              \
            return fenTarget_ ? static_cast<decltype(fallback)>(fenTarget_->call) : (fallback); \
        } else {                                                                     \
            return (fallback);                                                       \
        }                                                                            \
    }((obj))
