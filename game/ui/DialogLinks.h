#pragma once
// The dialog container's calls into the panels other subsystems build for it (the messages, the
// hero and camp panels, the help) and the rewarded panel's call into the ad layer. Declared here
// and defined in game/scene, which knows every part, so the ui kit never includes the folders
// built on it. Each call acts on the panel as the container would with the panel in hand; a
// missing panel fails as a reference to a missing object does.
#include <string>

#include "engine/core/Object.h"

class GameManager;
enum class AdUnitType : int;
class CampInfoControl;
class TobrinInfoPanel;
class HelpPanelControl;
class MessageControl;

class DialogLinks {
public:
    static void InitializeTobrinInfo(const engine::Ref<TobrinInfoPanel>& panel);
    static void InitializeCampInfo(const engine::Ref<CampInfoControl>& panel);
    static void InitializeMessages(const engine::Ref<MessageControl>& panel);

    static void ShowEndGame(const engine::Ref<MessageControl>& panel, const std::string& message);
    static void ShowEndDay(const engine::Ref<MessageControl>& panel, const std::string& message);
    static void ShowInfo(const engine::Ref<TobrinInfoPanel>& panel);
    static void ShowCampPanel(const engine::Ref<CampInfoControl>& panel);
    static void ShowHelp(const engine::Ref<HelpPanelControl>& panel);

    // gm->ads: a rewarded video is ready / show one for this unit.
    static bool AdReady(const engine::Ref<GameManager>& gm);
    static void ShowRewarded(const engine::Ref<GameManager>& gm, AdUnitType adUnit);
};
