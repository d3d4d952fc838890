/*
 * Fills the GameManager's table of callbacks, through which it starts the other subsystems, loads
 * a day, plays sounds and reports errors. Each callback holds a Ref to the manager and follows its
 * fields only when called, so LinkCore can run before those subsystems exist. They must be set by
 * the time a callback runs, which CheckWiring verifies at the end of the build.
 */
#include "game/core/CoreLinks.h"

#include "engine/core/GameObject.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/scene/Links.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppReviewManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"
#include "game/ui/SoundType.h"

void LinkCore(GameManager& manager) {
    engine::Ref<GameManager> gm = &manager;
    CoreLinks& links = manager.links;
    links.initializeAnalytics = [gm] { gm->analyticsManager->Initialize(); };
    links.initializeContent = [gm] { gm->contentManager->Initialize(); };
    links.initializeDialogs = [gm] { gm->dialogControl->Initialize(); };
    links.initializeSounds = [gm] { gm->soundManager->Initialize(); };
    links.initializeAppReview = [gm] { gm->appReviewManager->Initialize(); };
    links.startTutorial = [gm] { gm->tutorial->StartTutorial(); };
    links.loadMainBoard = [gm] { gm->mainBoard->Load(); };
    links.loadPreviousDay = [gm] { gm->mainBoard->LoadPreviousDay(); };
    links.sessionEnd = [gm] { gm->analyticsManager->SessionEnd(); };

    links.mainFont = [gm] { return gm->contentManager->GetMainFont(); };

    links.errorEvent = [gm](const std::string& logString, const std::string& type) {
        gm->analyticsManager->ErrorEvent(logString, type);
    };
    // The panel is raised first and shown second. A missing sink merely skips the raising, while
    // dialogControl is used unchecked and has to be set.
    links.showError = [gm](const std::string& errorText) {
        // The error panel is drawn above any window already open (the night's message among them).
        if (gm->errors && gm->errors->gameObject) gm->errors->gameObject->SetAsLastSibling();
        gm->dialogControl->ShowError(errorText);
    };

    links.changeSound = [gm](bool on) { gm->soundManager->ChangeSound(on); };
    links.changeMusic = [gm](bool on) { gm->soundManager->ChangeMusic(on); };
    links.playButtonSound = [gm] { gm->soundManager->PlaySound(SoundType::button); };
}
