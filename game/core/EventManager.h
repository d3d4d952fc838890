#pragma once
// The game-wide parameterless events. Components subscribe when they initialise; the listener
// order that follows from the initialisation order is part of the game rules (wood burns before
// food is eaten, both before the fire check, animals move last).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EventManager : public engine::Component {
public:
    engine::Event GameDataUpdate;
    engine::Event RemoveBannerEvent;
    engine::Event CheckOfflineTimer;
    engine::Event OnPlay;
    engine::Event OnStop;
    engine::Event OnHouerUpdate;
    engine::Event OnNight;
    engine::Event OnEvening;
    engine::Event OnNewDay;
    engine::Event OnTobrinWorkStop;
    engine::Event OnRestartEvent;
    engine::Event OnStartNewGameEvent;
    engine::Event EndGameEvent;
    engine::Event Reset;
    engine::Event OnMapLoadedEvent;

    // Raise OnRestartEvent / OnStartNewGameEvent; public for scene controls.
    void Restart();
    void NewGame();
};
