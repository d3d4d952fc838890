#pragma once
// Receives the player's consent answer for adverts (from a dialog, through IDialogResult),
// passes it to the advertising manager, which hands it to the ad agent when there is one, and
// stores it under "_SettingsAdsConsent" (1 agreed, 0 refused). Linked in the scene as the
// advertising manager's playerConsent; whether that link is set also decides the economy
// analytics' tracking switch.
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/core/IDialogResult.h"

class DialogControl;

class PlayerAdsConsent : public GameComponent, public IDialogResult {
public:
    engine::Ref<DialogControl> dialogControl;

    void Initialize();
    void ReturnDialogResult(bool isOk) override { SetConsent(isOk); }
    // The tracking-permission hooks of another platform: here they only say so in the log.
    void GetIOSConsent();
    void RequestAuthorizationTracking();

private:
    void SetConsent(bool b);
};
