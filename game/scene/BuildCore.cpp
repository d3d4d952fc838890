#include "engine/core/GameObject.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppReviewManager.h"

namespace {
// The settings in the order the settings dialog lists them; everything is on until changed.
std::vector<SettingItem> SettingItems() {
    return {
        {SettingItemType::PATHLINE, "Route lines", true},
        {SettingItemType::PATHINFOPOINT, "Route times", true},
        {SettingItemType::PATHINFOPANEL, "Trip panel", true},
        {SettingItemType::SOUND, "Sound effects", true},
        {SettingItemType::MUSIC, "Music", true},
        {SettingItemType::BEEP, "Evening alarm", true},
    };
}
}  // namespace

void BuildCore(SceneContext& ctx) {
    auto& scene = ctx.scene;
    engine::GameObject* obj = scene.CreateObject("GameManager", ctx.root);
    GameManager* gm = obj->AddComponent<GameManager>();
    LinkCore(*gm);
    ctx.gm = gm;
    gm->isTest = ctx.options.isTest;

    gm->eventManager = obj->AddComponent<EventManager>();
    GameSettings* settings = obj->AddComponent<GameSettings>();
    settings->_settins = SettingItems();
    gm->settings = settings;
    GameLoader* loader = obj->AddComponent<GameLoader>();
    loader->gm = gm;
    gm->loader = loader;

    // The error panel: inactive until an Error report opens it. The dialogs builder may move it
    // under the dialog container and give it its look.
    engine::GameObject* panel = scene.CreateObject("ErrorPanel", obj);
    panel->SetActive(false);
    ErrorsHandlerManager* errors = panel->AddComponent<ErrorsHandlerManager>();
    errors->gm = gm;
    gm->errors = errors;

    engine::GameObject* services = scene.CreateObject("Services", obj);
    gm->analyticsManager = services->AddComponent<AnalyticsManager>();
    gm->ads = services->AddComponent<AdvertisingManager>();
    gm->appReviewManager = services->AddComponent<AppReviewManager>();
}
