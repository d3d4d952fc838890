#pragma once
// What the dialog container asks of the panels other subsystems build for it (the messages, the
// hero and camp panels, the help) and what the rewarded panel asks of the ad layer. The scene's
// interface builder sets every hook, so the ui kit never includes the folders built on it.
#include <functional>
#include <string>

enum class AdUnitType : int;

struct DialogLinks {
    // The panels' own start-up, in the container's order.
    std::function<void()> initializeTobrinInfo;
    std::function<void()> initializeCampInfo;
    std::function<void()> initializeMessages;

    std::function<void(const std::string& message)> showEndGame;
    std::function<void(const std::string& message)> showEndDay;
    std::function<void()> showInfo;
    std::function<void()> showCampPanel;
    std::function<void()> showHelp;
};

// The rewarded panel's ad layer: a rewarded video is ready / show one for this unit.
struct RewardedLinks {
    std::function<bool()> adReady;
    std::function<void(AdUnitType adUnit)> showRewarded;
};
