/*
 * Forwards start-up and show requests to the dialog panels behind the given references, and
 * answers for the GameManager whether a rewarded ad can be shown. The panel functions dereference
 * their reference untested, so a caller must hold a live panel.
 */
#include "game/ui/DialogLinks.h"

#include "game/core/GameManager.h"
#include "game/menus/HelpPanelControl.h"
#include "game/services/AdvertisingManager.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/ui/DialogPanel.h"

void DialogLinks::InitializeTobrinInfo(const engine::Ref<TobrinInfoPanel>& panel) { panel->Initialize(); }
void DialogLinks::InitializeCampInfo(const engine::Ref<CampInfoControl>& panel) { panel->Initialize(); }
// The panel's own start-up as a dialog panel.
void DialogLinks::InitializeMessages(const engine::Ref<MessageControl>& panel) {
    // The cast starts the lookup of Initialize in DialogPanel, so a member of that name in
    // MessageControl is not the one looked up.
    static_cast<DialogPanel&>(*panel).Initialize();
}

void DialogLinks::ShowEndGame(const engine::Ref<MessageControl>& panel, const std::string& message) {
    panel->ShowEndGame(message);
}
void DialogLinks::ShowEndDay(const engine::Ref<MessageControl>& panel, const std::string& message) {
    panel->ShowEndDay(message);
}
void DialogLinks::ShowInfo(const engine::Ref<TobrinInfoPanel>& panel) { panel->ShowInfo(); }
void DialogLinks::ShowCampPanel(const engine::Ref<CampInfoControl>& panel) { panel->ShowCampPanel(); }
void DialogLinks::ShowHelp(const engine::Ref<HelpPanelControl>& panel) { panel->ShowHelp(); }

// Short-circuits to false without a GameManager or its ads link; ShowRewarded has no such test, so
// ask here first.
bool DialogLinks::AdReady(const engine::Ref<GameManager>& gm) { return gm && gm->ads && gm->ads->isAd; }
void DialogLinks::ShowRewarded(const engine::Ref<GameManager>& gm, AdUnitType adUnit) { gm->ads->ShowRewarded(adUnit); }
