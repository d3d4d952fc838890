/*
 * Tests the links of the review manager: which page each one opens, which clicks are reported, and
 * which addresses are refused. A launcher installed in SetUp records the command line instead of
 * running it, so the tests can compare its arguments. Analytics is started beforehand because
 * reported clicks are read back from the event service's recorded lines.
 */
#include <functional>

#include "ServicesFixture.h"
#include "game/services/AppReviewManager.h"

using engine::PlayerPrefs;

namespace {
class AppReviewTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        analytics->Initialize();
        // Gives the event service time to become ready before the first click is reported.
        Frames(2);
        review = gmObject->AddComponent<AppReviewManager>();
        review->reviewURL_Google = "https://store.example/review";
        review->otherGamesURL_Google = "https://store.example/maker";
        review->_privacyLink = "https://maker.example/privacy";
        review->_facebookLink = "https://social.example/fenwatch";
        gm->appReviewManager = review;
        review->Initialize();
        // The lambda holds this, so it must not outlive the test; the base TearDown removes it.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    AppReviewManager* review = nullptr;
    std::vector<std::vector<std::string>> launched;
};
}  // namespace

// Each link opens its page through xdg-open; three of them are reported to analytics.
TEST_F(AppReviewTest, EachLinkOpensItsPageAndReportsItsClick) {
    struct Case {
        const char* name;
        std::function<void(AppReviewManager&)> click;
        const char* url;
        const char* event;  // nullptr: not reported
    };
    const Case cases[] = {
        {"review", [](AppReviewManager& r) { r.OnAppReviewClick(); }, "https://store.example/review", nullptr},
        {"other games", [](AppReviewManager& r) { r.OnOtherAppsClick(); }, "https://store.example/maker",
         "otherGamesClick"},
        {"privacy", [](AppReviewManager& r) { r.PrivacyClick(); }, "https://maker.example/privacy", "privacyClick"},
        {"social page", [](AppReviewManager& r) { r.OnFaceBookClick(); }, "https://social.example/fenwatch",
         "facebookClick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launched.clear();
        const auto eventsBefore = Events().size();
        c.click(*review);
        // Exactly one launch with two arguments is allowed, the address being an argument of its
        // own.
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        auto events = Events();
        // The review row has no event, so its count must stay the same.
        ASSERT_EQ(events.size(), eventsBefore + (c.event ? 1 : 0));
        if (c.event) {
            EXPECT_EQ(events.back()["event"], c.event);
            EXPECT_EQ(events.back()["parameters"], (nlohmann::json{{"dayAfterFirstRun", "0"}, {"sessionID", "0"}}));
        }
    }
    // The value comes from the second row: the privacy and social clicks after it leave it
    // unchanged.
    EXPECT_EQ(review->lastReviewUrl(), "https://store.example/maker");
}

TEST_F(AppReviewTest, TheReviewLinkIsRemembered) {
    EXPECT_FALSE(review->IsReviewed());
    review->OnAppReviewClick();
    // A second click keeps the stored value at 1; it is a flag, not a count.
    review->OnAppReviewClick();
    EXPECT_EQ(PlayerPrefs::GetInt("isReview", -1), 1);
    EXPECT_TRUE(review->IsReviewed());
}

// A link that is not http or https is refused with a log line; the click is still reported.
TEST_F(AppReviewTest, OtherLinksAreRefused) {
    review->_privacyLink = "file:///etc/passwd";
    review->_facebookLink = "";
    review->PrivacyClick();
    review->OnFaceBookClick();
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Link refused"));
    // Both refused clicks are counted, so the report does not depend on the page being opened.
    EXPECT_EQ(Events().size(), 2u);
}
