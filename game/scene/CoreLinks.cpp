#include "game/core/CoreLinks.h"

#include "engine/core/GameObject.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppReviewManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"
#include "game/ui/SoundType.h"

void CoreLinks::InitializeAnalytics(GameManager& gm) { gm.analyticsManager->Initialize(); }
void CoreLinks::InitializeContent(GameManager& gm) { gm.contentManager->Initialize(); }
void CoreLinks::InitializeDialogs(GameManager& gm) { gm.dialogControl->Initialize(); }
void CoreLinks::InitializeSounds(GameManager& gm) { gm.soundManager->Initialize(); }
void CoreLinks::InitializeAppReview(GameManager& gm) { gm.appReviewManager->Initialize(); }
void CoreLinks::StartTutorial(GameManager& gm) { gm.tutorial->StartTutorial(); }
void CoreLinks::LoadMainBoard(GameManager& gm) { gm.mainBoard->Load(); }
void CoreLinks::LoadPreviousDay(GameManager& gm) { gm.mainBoard->LoadPreviousDay(); }
void CoreLinks::SessionEnd(GameManager& gm) { gm.analyticsManager->SessionEnd(); }

std::string CoreLinks::MainFont(GameManager& gm) { return gm.contentManager->GetMainFont(); }

void CoreLinks::ErrorEvent(GameManager& gm, const std::string& logString, const std::string& type) {
    gm.analyticsManager->ErrorEvent(logString, type);
}
void CoreLinks::ShowError(GameManager& gm, const std::string& errorText) {
    // The error panel is drawn above any window already open (the night's message among them).
    if (gm.errors && gm.errors->gameObject) gm.errors->gameObject->SetAsLastSibling();
    gm.dialogControl->ShowError(errorText);
}

void CoreLinks::ChangeSound(GameManager& gm, bool on) { gm.soundManager->ChangeSound(on); }
void CoreLinks::ChangeMusic(GameManager& gm, bool on) { gm.soundManager->ChangeMusic(on); }
void CoreLinks::PlayButtonSound(GameManager& gm) { gm.soundManager->PlaySound(SoundType::button); }
