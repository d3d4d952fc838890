/*
 * Builds two hidden panels as child objects once, then compares them with the ad network's state
 * every frame and switches each on or off to match. The view keeps no ad state of its own: a press
 * on the close button goes to the network, and the panel goes away on the next Update that finds
 * no rewarded advert showing. Awake has to run before Update, which uses the built pointers
 * without checking them.
 */
#include "engine/services/AdNetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr float kBannerHeight = 160;

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* obj = parent->scene().CreateObject(name, parent);
    obj->AddComponent<ui::RectTransform>();
    return obj;
}

ui::Text* Caption(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 position,
                  Vector2 box) {
    GameObject* obj = Child(parent, name);
    obj->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, position, box);
    auto* t = obj->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Color(1, 1, 1, 1);
    // Captions take no presses, so the "X" lying over the close button's face does not catch the
    // press meant for the button.
    t->raycastTarget = false;
    return t;
}
}  // namespace

void AdNetworkView::Awake() { Build(); }

void AdNetworkView::Build() {
    // A second call builds nothing, so the panels and the close listener exist once per view.
    if (banner) return;
    banner = Child(gameObject, "Banner");
    // The offset is half the height, 160 / 2 = 80 units up from the bottom-centre anchor, so a box
    // placed by its centre rests on the bottom edge.
    banner->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0, kBannerHeight / 2}, {1080, kBannerHeight});
    bannerBackground = banner->AddComponent<ui::Image>();
    bannerBackground->sprite = "panel_flat";
    Caption(banner, "Caption", "Advert", 44, {0, 0}, {1000, kBannerHeight});
    banner->SetActive(false);

    rewarded = Child(gameObject, "Rewarded");
    rewarded->GetComponent<ui::RectTransform>()->Stretch();
    auto* back = rewarded->AddComponent<ui::Image>();
    back->color = Color(0.05f, 0.06f, 0.09f, 1);
    Caption(rewarded, "Caption", "Rewarded video", 72, {0, 120}, {1000, 140});
    Caption(rewarded, "Note", "A stand-in for the advert. Close it to go back to the game.", 38, {0, 0}, {1000, 120});
    GameObject* closeObj = Child(rewarded, "Close");
    closeObj->GetComponent<ui::RectTransform>()->Place({1, 1}, {-110, -110}, {140, 140});
    auto* face = closeObj->AddComponent<ui::Image>();
    face->sprite = "circle";
    face->color = Color(0.9f, 0.9f, 0.9f, 1);
    close = closeObj->AddComponent<ui::Button>();
    close->targetGraphic = face;
    Caption(closeObj, "X", "X", 64, {0, 0}, {140, 140})->color = Color(0.1f, 0.1f, 0.1f, 1);
    close->onClick.AddListener(this, this, [] { AdNetwork::Instance().CloseRewardedAd(); });
    rewarded->SetActive(false);
}

void AdNetworkView::Update() {
    const AdNetwork& ads = AdNetwork::Instance();
    const AdNetwork::Banner* shown = nullptr;
    // When several shown banners sit at the bottom centre, the last one in iteration order wins.
    // Banners at other positions are not drawn by this view.
    for (const auto& [id, b] : ads.banners())
        if (b.shown && b.position == BannerPosition::BottomCenter) shown = &b;
    if (shown) bannerBackground->color = shown->background;
    // SetActive is called only when the state changes, not on every frame.
    if (banner->activeSelf() != (shown != nullptr)) banner->SetActive(shown != nullptr);
    const bool playing = !ads.showingRewarded().empty();
    if (rewarded->activeSelf() != playing) rewarded->SetActive(playing);
}

}  // namespace engine
