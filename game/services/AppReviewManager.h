#pragma once
// Opens the game's outside pages in the system browser: the store page to review the game,
// the maker's other games, the privacy policy and the social page (links set in the scene from
// the service settings). Remembers under "isReview" that the player went to the review page
// and reports the three other clicks to analytics. Its click operations are the settings
// dialog's link buttons.
#include <string>

#include "game/core/GameComponent.h"

class AppReviewManager : public GameComponent {
public:
    // Scene values.
    std::string reviewURL_Google;
    std::string reviewURL_iOS;
    std::string otherGamesURL_Google;
    std::string otherGamesURL_iOS;
    std::string _privacyLink;
    std::string _facebookLink;

    void Initialize();
    void OnAppReviewClick();
    void OnOtherAppsClick();
    void PrivacyClick();
    void OnFaceBookClick();

    bool IsReviewed() const;
    void SetIsReviewed(bool reviewed);
    // The last review or other-games link opened.
    const std::string& lastReviewUrl() const { return _reviewURL; }

private:
    void ShowPromoReview();
    std::string _reviewURL;
};
