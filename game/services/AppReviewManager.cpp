/*
 * Opens the configured links through UrlOpener and, for all but the review page, tells analytics
 * about the click. The link is opened first, so it works without a GameManager or an analytics
 * manager. Initialize must link gm for the clicks to be reported.
 */
#include "game/services/AppReviewManager.h"

#include "engine/services/UrlOpener.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogControl.h"

namespace {
constexpr const char* kIsReview = "isReview";

AnalyticsManager* Analytics(GameManager* gm) {
    return gm && gm->analyticsManager ? gm->analyticsManager.get() : nullptr;
}
}  // namespace

void AppReviewManager::Initialize() { SetGameManagerLink(); }

// A player with no stored value counts as not having reviewed.
bool AppReviewManager::IsReviewed() const { return engine::PlayerPrefs::GetInt(kIsReview, 0) == 1; }
void AppReviewManager::SetIsReviewed(bool reviewed) { engine::PlayerPrefs::SetInt(kIsReview, reviewed ? 1 : 0); }

void AppReviewManager::OnAppReviewClick() {
    _reviewURL = reviewURL_Google;
    engine::UrlOpener::Open(_reviewURL);
    // Records the click itself; whether a review was written is not known here.
    SetIsReviewed(true);
}

void AppReviewManager::OnOtherAppsClick() {
    _reviewURL = otherGamesURL_Google;
    engine::UrlOpener::Open(_reviewURL);
    if (auto* a = Analytics(gm)) a->OnOtherGames();
}

// Leaves _reviewURL alone, as the social link does, so lastReviewUrl keeps the last store link.
void AppReviewManager::PrivacyClick() {
    engine::UrlOpener::Open(_privacyLink);
    if (auto* a = Analytics(gm)) a->PrivacyClick();
}

void AppReviewManager::OnFaceBookClick() {
    engine::UrlOpener::Open(_facebookLink);
    if (auto* a = Analytics(gm)) a->OnFacebbok();
}

void AppReviewManager::ShowPromoReview() {
    if (gm && gm->dialogControl) gm->dialogControl->ShowInAppReview();
}
