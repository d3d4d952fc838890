#pragma once
// What must hold after every frame of a game, whatever the player did: nothing negative, the hero
// and the animals on walkable cells, the camp exactly the fire level's area, work only on the
// cell it was ordered for, a route walked is walked on, a lost night only with a reason, no
// clock under a night's or a day's message, every purchase paid in full, and (when the player has
// just pressed New game or Load day) no route left over. Check() after each frame gives "" or the
// first thing that broke.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CampInfoControl;
class HeadlessDriver;
class MessageControl;
class TileControl;

class GameInvariants {
public:
    explicit GameInvariants(HeadlessDriver& driver) : _driver(driver) {}

    // After a frame: "" or what broke, in words.
    std::string Check();
    // The player pressed New game or Load day: until his next action there is no route, no
    // walk and no clock running.
    void ExpectNoRoute() { _noRoute = NoRoute::Armed; }
    // The player did something else: whatever the route is now, it is his.
    void PlayerActed() { _noRoute = NoRoute::Off; }
    // Expects no route after every New game and Load day, however they were reached (a button, a
    // click on it, the back key), until PlayerActed.
    void ExpectNoRouteAfterResets();

    // Checks the driver's game after every frame its scene steps; the first fault is kept (a
    // test reads it when the game it played is over).
    static std::shared_ptr<GameInvariants> WatchEveryFrame(HeadlessDriver& driver);
    const std::string& FirstFault() const { return _firstFault; }

private:
    // The tile components of the ground map, taken again when its tiles change.
    void ScanCells();
    // The stored values the checks read (each read asks the store).
    void ReadStored();
    struct Stored {
        int level = 0, axe = 0, freePoints = 0, day = 0, starving = 0;
    };
    std::string CheckCounts();
    std::string CheckStanding();
    std::string CheckCamp();
    std::string CheckWork();
    std::string CheckNight();
    std::string CheckClockUnderMessages();
    std::string CheckPurchases();
    std::string CheckNoRoute();
    std::string CheckWalking();
    bool InCamp(engine::Vector3 point) const;

    HeadlessDriver& _driver;
    // Found once: the scene keeps its panels.
    engine::Ref<MessageControl> _messages;
    engine::Ref<CampInfoControl> _campPanel;
    Stored _now;
    std::uint64_t _mapVersion = ~std::uint64_t{0};
    std::vector<std::pair<engine::Vector3Int, TileControl*>> _tiles;
    std::vector<engine::Vector3Int> _inWork, _selected;
    std::optional<std::string> _campFault;  // for the map's tiles and _campLevel
    int _campLevel = 0;
    std::string _firstFault;
    bool _seen = false;  // a frame was checked before (the fields below hold its end)
    std::string _clock;
    bool _messageOpen = false;
    bool _campPanelOpen = false;
    bool _nightReason = false;  // a loss reason held since the night clock last moved
    int _level = 0, _axe = 0, _settledWood = 0, _backpack = 0;
    engine::Vector3 _hero{};
    long long _stillFrames = 0;  // frames the hero stood still on a route he walks
    enum class NoRoute { Off, Armed, Checked } _noRoute = NoRoute::Off;
};
