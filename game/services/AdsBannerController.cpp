/*
 * Subscribes to the banner-removal event on Awake and unsubscribes on OnDestroy, so the event
 * keeps no pointer to a component that is gone.
 */
#include "game/services/AdsBannerController.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

void AdsBannerController::Awake() {
    SetGameManagerLink();
    if (gm && gm->eventManager)
        gm->eventManager->RemoveBannerEvent.AddListener(this, &AdsBannerController::OnBannerRemove);
}

void AdsBannerController::OnDestroy() {
    if (gm && gm->eventManager)
        gm->eventManager->RemoveBannerEvent.RemoveListener(this, &AdsBannerController::OnBannerRemove);
}
