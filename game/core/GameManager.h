#pragma once
// The root of the running game: one instance per process. On creation it fixes frame rate and
// orientation, reads the cached tuning values, starts the online services when the network is
// reachable and runs the manager chain, ending in the first-run check that starts the tutorial
// or the main board. Afterwards it holds the run state and answers pause, resume and quit.
//
// An online start waits for the tuning table's LoadEvent; when no answer comes within
// kOnlineStartTimeout unscaled seconds the chain runs on the cached values. The chain runs at
// most once per GameManager, so a late answer changes the values but starts nothing again. A
// failure of the chain is reported through the error sink on every path, the online one too.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/CoreLinks.h"

class MainBoardControl;
class DialogControl;
class GameLoader;
class EventManager;
class SoundManager;
class AnalyticsManager;
class AdvertisingManager;
class ErrorsHandlerManager;
class ColorManager;
class ContentDeliveryManager;
class AppReviewManager;
class FontsManager;
class TutorialControl;
class MenuControl;
class GameSettings;

enum class GameState : int { TimeIsOn = 0, TimeIsOff = 1 };
enum class AdUnitType : int { LOAD = 0 };

class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    static GameManager* instance;
    static constexpr float kOnlineStartTimeout = 5.0f;
    // The application's version text.
    static std::string ApplicationVersion();

    // Links set by the scene.
    engine::Ref<MainBoardControl> mainBoard;
    engine::Ref<DialogControl> dialogControl;
    engine::Ref<GameLoader> loader;
    engine::Ref<EventManager> eventManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<AnalyticsManager> analyticsManager;
    engine::Ref<AdvertisingManager> ads;
    engine::Ref<ErrorsHandlerManager> errors;
    engine::Ref<ColorManager> colorManager;
    engine::Ref<ContentDeliveryManager> contentManager;
    engine::Ref<AppReviewManager> appReviewManager;
    std::unique_ptr<FontsManager> fonts;  // created by the manager chain
    engine::Ref<TutorialControl> tutorial;
    engine::Ref<MenuControl> menu;
    engine::Ref<GameSettings> settings;
    // The parts above the core (set by the scene's core builder).
    CoreLinks links;
    bool isDark = false;
    bool isFirstRun = false;
    std::string build;
    bool isTest = false;

    void Awake() override;  // the creation step
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void InitOnlineServices();
    void OnDataLoadEvent();
    void InitManagers();
    void CheckFirstRun();
    void LoadMainBoard();
    void SetFrameRate();
    GameState GetState() const { return _state; }
    void SetOnPause();
    void SetOnPlay();
    void RestartGame();
    void StartNewGame();
    void GetReward(AdUnitType unitType);

    // True once the manager chain has begun.
    bool ChainStarted() const { return _chainStarted; }
    // True while an online start waits for the tuning server's answer (or its time-out).
    bool WaitingForServer() const { return _listening && !_chainStarted; }

private:
    engine::Sequence OnlineServicesSequence();
    // The chain, with its failure reported as "[GameManager]" at the level Error.
    void RunChainReported();
    void ReportStartFailure(const std::string& what);
    engine::Sequence OnlineTimeoutSequence();
    void ForgetStoreReports();

    GameState _state = GameState::TimeIsOn;
    bool _chainStarted = false;
    bool _listening = false;
    engine::SequenceId _timeout;
};
