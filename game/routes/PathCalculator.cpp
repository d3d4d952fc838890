/*
 * Keeps the route's total hours and slides the trip panel in and out. SetDuration stores the total
 * and calls UpdateUI, which rewrites the text or, at exactly 0, hides the panel; bringing it in is
 * left to ShowPanel. Both slides first kill the one under way, and Initialize ties hiding to
 * nightfall.
 */
#include "game/routes/PathCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/NumberText.h"

void PathCalculator::Initialize() {
    SetGameManagerLink();
    engine::Require(gm.get(), "game manager").eventManager->OnNight.AddListener(this, &PathCalculator::HidePanel);
}

void PathCalculator::ShowPanel() {
    if (gm && gm->isFirstRun) return;
    if (gm && gm->settings && !gm->settings->GetBoolValue(SettingItemType::PATHINFOPANEL)) return;
    // A slide still under way would finish after this one and could hide the panel again.
    engine::Tweens::Kill(gameObject);
    Show();
    engine::Tweens::LocalMoveY(gameObject, kShownY, kSlideSeconds);
}

void PathCalculator::HidePanel() {
    if (gm && gm->isFirstRun) return;
    // The panel can be gone before the slide ends, so the callback tests this reference before it
    // hides anything.
    engine::Ref<PathCalculator> self = this;
    engine::Tweens::Kill(gameObject);
    engine::Tweens::LocalMoveY(gameObject, kHiddenY, kSlideSeconds).OnComplete([self] {
        if (self) self->Hide();
    });
}

std::string PathCalculator::TripText(float hours) {
    return "The trip will take about " + ShortestText(hours) + " hour" + (hours == 1.0f ? "" : "s");
}

void PathCalculator::UpdateUI() {
    if (gm && gm->isFirstRun) return;
    if (_curPathLength == 0) {
        HidePanel();
        return;
    }
    engine::Require(_text.get(), "trip text").text = TripText(_curPathLength);
}

void PathCalculator::SetDuration(float pathDuration) {
    _curPathLength = pathDuration;
    UpdateUI();
}
