#include "game/driver/SceneDriver.h"

#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/RemoteConfigHttpService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameManager.h"
#include "game/driver/BoardState.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/HeroState.h"
#include "game/driver/RouteState.h"
#include "game/driver/StateReport.h"
#include "game/driver/UiCommands.h"
#include "game/driver/WildlifeState.h"
#include "game/driver/WorldCommands.h"
#include "game/menus/MenuControl.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/IAdvertisingManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/ui/DialogControl.h"
#include "game/ui/SoundManager.h"

using engine::ui::Text;

namespace {

// "errors": whether the error panel is open (a start-up failure opens it); "app pause" /
// "app resume" send the application to the background and back.
void RegisterCoreDriver(SceneContext& ctx) {
    engine::Ref<ErrorsHandlerManager> sink = ctx.scene.FindComponent<ErrorsHandlerManager>();
    StateReport::Add("errors", [sink] { return nlohmann::ordered_json{{"open", sink ? sink->inProcess : false}}; });

    engine::Scene* scenePtr = &ctx.scene;
    DriverCommands::Add("app", [scenePtr](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "pause" && args[0] != "resume")) return "app needs pause or resume";
        scenePtr->SetApplicationPause(args[0] == "pause");
        return "";
    });
}

// The "dialog" section: whether the container is open, the panel that shows, its texts.
nlohmann::ordered_json DialogState(const engine::Ref<DialogControl>& dialogs) {
    nlohmann::ordered_json out;
    bool open = dialogs && dialogs->gameObject->activeInHierarchy();
    out["open"] = open;
    out["panel"] = nullptr;
    out["texts"] = nlohmann::ordered_json::array();
    if (!dialogs) return out;
    out["alpha"] = dialogs->Alpha();
    out["fading"] = dialogs->InFadeIn() ? "in" : (dialogs->InFadeOut() ? "out" : "none");
    out["blackOut"] = dialogs->blackOutPanel && dialogs->blackOutPanel->activeSelf();
    if (!open) return out;
    // The window on top, the one a player reads first.
    const auto& children = dialogs->PanelParent()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        if (!child->activeSelf() || child->name == "Backdrop" || child->name == "BlackOut") continue;
        out["panel"] = child->name;
        for (auto* t : child->GetComponentsInChildren<Text>()) out["texts"].push_back(t->VisibleText());
        break;
    }
    return out;
}

// The "sound" section: the switches, the listener volume and every source that plays.
nlohmann::ordered_json SoundState(const engine::Ref<SoundManager>& sound) {
    nlohmann::ordered_json out;
    out["listenerVolume"] = engine::AudioListener::volume();
    if (!sound) return out;
    out["sound"] = sound->IsOn();
    out["music"] = sound->IsMusicOn();
    out["night"] = sound->IsNight();
    out["playing"] = nlohmann::ordered_json::array();
    for (auto* src : engine::AudioSource::All()) {
        if (!src->isPlaying()) continue;
        out["playing"].push_back({{"name", src->gameObject->name}, {"volume", src->volume}});
    }
    return out;
}

// "dialog WHAT": opens a window through the container as the game would (settings, help, camp,
// hero, newday N, endgame TEXT..., error: an Error report to the sink) or closes the open windows
// (close), all but the night's or the game's message, which only its own buttons answer
// ("message ..."); a close with nothing else open is refused.
void RegisterDialogCommand(GameManager* gm) {
    engine::Ref<GameManager> g = gm;
    DriverCommands::Add("dialog", [g](const std::vector<std::string>& args) -> std::string {
        if (!g || !g->dialogControl) return "no dialog container";
        if (args.empty()) return "dialog needs what to open";
        DialogControl& dc = *g->dialogControl;
        const std::string& what = args[0];
        auto rest = [&args] {
            std::string text;
            for (std::size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
            return text;
        };
        try {
            if (what == "settings")
                dc.ShowSettings();
            else if (what == "help")
                dc.ShowHelp();
            else if (what == "camp")
                dc.ShowCampInfo();
            else if (what == "hero")
                dc.ShowTobrinInfoPanel();
            else if (what == "newday")
                dc.ShowNewDay(args.size() > 1 ? std::stoi(args[1]) : 1, "");
            else if (what == "endgame")
                dc.ShowEndGame(rest());
            else if (what == "error")
                g->errors->HandleException("[Driver]", rest(), engine::LogType::Error);
            else if (what == "close") {
                // As each window's own close button would: the panel goes too, or the next
                // window the container shows brings it back on screen with it. The night's or
                // the game's message stays: only its own buttons answer it.
                std::vector<GameComponent*> open;
                bool message = false;
                for (auto& child : dc.PanelParent()->children()) {
                    if (!child->activeSelf() || child.get() == dc.blackOutPanel.get()) continue;
                    auto* panel = child->GetComponent<GameComponent>();
                    if (!panel) continue;
                    if (panel == static_cast<GameComponent*>(dc.messages.get()))
                        message = true;
                    else
                        open.push_back(panel);
                }
                if (message && open.empty())
                    return "the message is answered by its own buttons: message close, newgame or load";
                for (auto* panel : open) dc.ClosePanel(*panel);
                if (!message) dc.Hide();
            } else
                return "unknown dialog '" + what + "'";
        } catch (const std::exception& e) {
            return "dialog " + what + " failed: " + e.what();
        }
        return "";
    });
}

// The interface's commands and "buttons", then "dialog", "sound" and the "dialog" command.
void RegisterUiDriver(SceneContext& ctx) {
    RegisterUiCommands(ctx.scene);
    engine::Ref<DialogControl> dialogs = ctx.scene.FindComponent<DialogControl>();
    engine::Ref<SoundManager> sound = ctx.scene.FindComponent<SoundManager>();
    StateReport::Add("dialog", [dialogs] { return DialogState(dialogs); });
    StateReport::Add("sound", [sound] { return SoundState(sound); });
    RegisterDialogCommand(ctx.gm);
}

void RegisterBoardDriver(SceneContext& ctx) {
    RegisterBoardState(ctx.scene.FindComponent<MainBoardControl>(), ctx.scene.FindComponent<MenuControl>(),
                       ctx.scene.FindComponent<MessageControl>());
}

void RegisterRouteDriver(SceneContext& ctx) {
    RegisterRouteState(ctx.scene.FindComponent<WaypointsControl>(), ctx.scene.FindComponent<TobrinMoveControl>(),
                       ctx.scene.FindComponent<PathLineControl>(), ctx.scene.FindComponent<PathCalculator>());
}

// "tutorial": the band, its step and text, and which step the next tree, Play or animal takes.
void RegisterTutorialDriver(SceneContext& ctx) {
    engine::Ref<TutorialControl> t = ctx.scene.FindComponent<TutorialControl>();
    StateReport::Add("tutorial", [t] {
        const auto& c = t->message->color;
        return nlohmann::ordered_json{{"shown", t->gameObject->activeInHierarchy()},
                                      {"step", t->CurrentStep()},
                                      {"text", t->message->text},
                                      {"color", {c.r, c.g, c.b, c.a}},
                                      {"backShown", t->back->gameObject->activeInHierarchy()},
                                      {"nextShown", t->btnNext->gameObject->activeInHierarchy()},
                                      {"nextTree", t->NextTreeStep()},
                                      {"nextPlay", t->NextPlayStep()},
                                      {"nextAnimal", t->NextAnimalStep()}};
    });
}

void RegisterServicesDriver(SceneContext& ctx) {
    // "remote-config wait" runs frames until the start-up fetch has been made and its answer
    // delivered (at most 10 s of frames), so a script can rely on the fetched values.
    engine::Scene* scene = &ctx.scene;
    DriverCommands::Add("remote-config", [scene](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || args[0] != "wait") return "remote-config needs wait";
        auto* http = dynamic_cast<engine::RemoteConfigHttpService*>(&engine::RemoteConfigService::Instance());
        if (!http) return "no tuning server address is set";
        for (int i = 0; i < 600 && http->fetchCount() == 0; ++i) scene->StepFrames(1);
        http->WaitForRequests();
        scene->StepFrames(2);
        return "";
    });

    // "ads start" runs the advertising manager's start-up (nothing in play does), "ads banner"
    // shows the agent's banner, "ads rewarded" asks for the rewarded video as the rewarded-offer
    // dialog would, "ads close" presses the advert's close button.
    engine::Ref<AdvertisingManager> ads = ctx.scene.FindComponent<AdvertisingManager>();
    DriverCommands::Add("ads", [ads](const std::vector<std::string>& args) -> std::string {
        if (!ads) return "no advertising manager";
        const std::string what = args.size() == 1 ? args[0] : "";
        if (what == "start")
            ads->Initialize();
        else if (what == "banner") {
            if (auto* agent = ads->agent()) agent->ShowBanner();
        } else if (what == "rewarded")
            ads->ShowRewarded(AdUnitType::LOAD);
        else if (what == "close")
            engine::AdNetwork::Instance().CloseRewardedAd();
        else
            return "ads needs start, banner, rewarded or close";
        return "";
    });
    StateReport::Add("ads", [ads] {
        const auto& sdk = engine::AdNetwork::Instance();
        nlohmann::ordered_json out;
        out["isAd"] = ads ? ads->isAd : false;
        out["agent"] = ads && ads->agent() != nullptr;
        out["sdkInitialized"] = sdk.IsInitialized();
        out["consent"] = sdk.HasUserConsent();
        out["bannerShown"] = false;
        for (const auto& [id, b] : sdk.banners())
            if (b.shown) out["bannerShown"] = true;
        out["rewardedOnScreen"] = !sdk.showingRewarded().empty();
        return out;
    });
}

}  // namespace

void RegisterSceneDriver(SceneContext& ctx) {
    RegisterCoreDriver(ctx);
    RegisterUiDriver(ctx);
    RegisterWorldCommands(ctx);
    RegisterHeroState(ctx.scene.FindComponent<TobrinControl>());
    RegisterWildlifeState(ctx.scene);
    RegisterBoardDriver(ctx);
    RegisterRouteDriver(ctx);
    RegisterTutorialDriver(ctx);
    RegisterServicesDriver(ctx);
}
