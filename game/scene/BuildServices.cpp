// The outside services: the analytics tokens, the ad agent with its units and the consent
// component, the banner slot, the links of the app-review manager (all from the shipped service
// settings), the link buttons at the foot of the settings dialog and the simulated ad network's
// screen layer.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdNetworkView.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/KeepAsLastSibling.h"
#include "game/scene/Builders.h"
#include "game/services/AdsBannerController.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppReviewManager.h"
#include "game/services/MediationAgent.h"
#include "game/services/PlayerAdsConsent.h"
#include "game/ui/DialogControl.h"
#include "game/ui/GameSettingsView.h"
#include "game/ui/UiStyle.h"

using engine::GameObject;

namespace {

void SetTokensAndLinks(SceneContext& ctx, const engine::ServiceSettings& s) {
    GameManager* gm = ctx.gm;
    if (auto* a = gm->analyticsManager.get()) {
        a->economyAndroidToken = s.Get("economyAndroidToken");
        a->economyIosToken = s.Get("economyIosToken");
        a->attributionToken = s.Get("attributionToken");
        a->sessionStartEventToken = s.Get("sessionStartEventToken");
    }
    if (auto* r = gm->appReviewManager.get()) {
        r->reviewURL_Google = s.Get("reviewUrlAndroid");
        r->reviewURL_iOS = s.Get("reviewUrlIos");
        r->otherGamesURL_Google = s.Get("otherGamesUrlAndroid");
        r->otherGamesURL_iOS = s.Get("otherGamesUrlIos");
        r->_privacyLink = s.Get("privacyUrl");
        r->_facebookLink = s.Get("socialUrl");
    }
}

void BuildAds(SceneContext& ctx, const engine::ServiceSettings& s) {
    AdvertisingManager* ads = ctx.gm->ads.get();
    if (!ads) return;
    ads->app_id_and = s.Get("adSdkKeyAndroid");
    ads->app_id_ios = s.Get("adSdkKeyIos");
    ads->playerConsent = ads->gameObject->AddComponent<PlayerAdsConsent>();
    ads->playerConsent->dialogControl = ctx.gm->dialogControl;
    ads->gameObject->AddComponent<AdsBannerController>();

    GameObject* container = ctx.scene.CreateObject("AdsAgent", ctx.root);
    auto* agent = container->AddComponent<MediationAgent>();
    agent->loadAdUnit = {AdUnitType::LOAD, s.Get("rewardedUnitIos"), s.Get("rewardedUnitAndroid")};
    agent->_bannerAdUnit = {AdUnitType::LOAD, s.Get("bannerUnitIos"), s.Get("bannerUnitAndroid")};
    ads->AdsAgentContainer = container;

    // The simulated network's banner and advert screen, above every other layer.
    GameObject* layer = UiStyle::Fill(ctx.canvas, "AdNetwork");
    layer->AddComponent<engine::AdNetworkView>();
    layer->AddComponent<KeepAsLastSibling>();
}

// Four small buttons between the settings rows and the Close button.
void BuildLinkButtons(SceneContext& ctx) {
    DialogControl* dialogs = ctx.gm->dialogControl.get();
    AppReviewManager* review = ctx.gm->appReviewManager.get();
    if (!dialogs || !dialogs->settings || !review) return;
    GameObject* panel = dialogs->settings->gameObject;
    UiStyle::RectOf(panel)->sizeDelta.y += 140;
    // Raised by a little of that, so the taller dialog still clears the button row.
    UiStyle::RectOf(panel)->SetAnchoredPosition({0, 40});
    GameObject* row = UiStyle::Node(panel, "Links", {0.5f, 0}, {0, 235}, {840, 100});
    struct Link {
        const char* name;
        const char* caption;
        std::function<void(AppReviewManager&)> click;
    };
    const Link links[] = {
        {"Privacy", "Privacy", [](AppReviewManager& r) { r.PrivacyClick(); }},
        {"Review", "Review", [](AppReviewManager& r) { r.OnAppReviewClick(); }},
        {"OtherGames", "Games", [](AppReviewManager& r) { r.OnOtherAppsClick(); }},
        {"Social", "Social", [](AppReviewManager& r) { r.OnFaceBookClick(); }},
    };
    engine::Ref<AppReviewManager> target = review;
    float x = -315;
    for (const auto& l : links) {
        auto* button = UiStyle::MakeButton(row, l.name, l.caption, {0.5f, 0.5f}, {x, 0}, {200, 96});
        if (auto* caption = button->gameObject->Find("Caption")) {
            if (auto* text = caption->GetComponent<engine::ui::Text>()) text->fontSize = 36;
        }
        button->onClick.AddListener(button, button, [target, click = l.click] {
            if (target) click(*target);
        });
        x += 210;
    }
}

}  // namespace

void BuildServices(SceneContext& ctx) {
    const auto& settings = engine::ServiceSettings::Shipped();
    SetTokensAndLinks(ctx, settings);
    BuildAds(ctx, settings);
    BuildLinkButtons(ctx);
}
