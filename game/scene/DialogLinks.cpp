/*
 * Connects the dialog container and the rewarded offer to the panels and the ad service they call.
 * The callbacks keep a Ref to their owner and read its fields at call time, so panels added by
 * later builders are still found.
 */
#include "game/ui/DialogLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/HelpPanelControl.h"
#include "game/scene/Links.h"
#include "game/services/AdvertisingManager.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/ui/DialogControl.h"
#include "game/ui/DialogPanel.h"
#include "game/ui/RewardedDialogPanel.h"

void LinkDialogs(DialogControl& dialogs) {
    engine::Ref<DialogControl> dc = &dialogs;
    DialogLinks& links = dialogs.links;
    links.initializeTobrinInfo = [dc] { dc->tobrinInfoPanel->Initialize(); };
    links.initializeCampInfo = [dc] { dc->campInfoPanel->Initialize(); };
    // The panel's own start-up as a dialog panel.
    links.initializeMessages = [dc] { static_cast<DialogPanel&>(*dc->messages).Initialize(); };

    links.showEndGame = [dc](const std::string& message) { dc->messages->ShowEndGame(message); };
    links.showEndDay = [dc](const std::string& message) { dc->messages->ShowEndDay(message); };
    links.showInfo = [dc] { dc->tobrinInfoPanel->ShowInfo(); };
    links.showCampPanel = [dc] { dc->campInfoPanel->ShowCampPanel(); };
    links.showHelp = [dc] { dc->help->ShowHelp(); };
}

void LinkRewarded(RewardedDialogPanel& rewarded) {
    engine::Ref<RewardedDialogPanel> panel = &rewarded;
    // Answers false while gm or ads is unset; showRewarded below has no such test, so ask this
    // first.
    rewarded.links.adReady = [panel] { return panel->gm && panel->gm->ads && panel->gm->ads->isAd; };
    rewarded.links.showRewarded = [panel](AdUnitType adUnit) { panel->gm->ads->ShowRewarded(adUnit); };
}
