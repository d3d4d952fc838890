#pragma once
// The hero, Tobrin. Holds his stats (kept only in the preference store, keys ending in his ID),
// his backpack of wood and his timed work on a tree, an oak or a stump. The walker moves him and
// calls his work and unloading; the board saves and resumes his day snapshot; the battle reads
// his fighting values through Unit.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/survival/Unit.h"

class TobrinMoveControl;
class TileControl;

class TobrinControl : public Unit {
public:
    TobrinControl() { type = UnitType::TOBRIN; }

    engine::Ref<TobrinMoveControl> tobrinMove;
    int ID = 0;

    int GetPower() override;
    int GetMaxHP() override;
    float GetSpeed() override;
    int GetDamage() override;

    void Initialize();
    void SetOnBase(bool state);
    void SetOnPosition(engine::Vector3 position);
    // Loads wood into the backpack; returns what did not fit.
    int LoadBackpack(int value);
    // Empties the backpack into the wood stock and refreshes the fire tile.
    void UnLoadBackpack();
    // Starts the work on the cell under the hero (called by the walker at the end of a leg).
    void DevelopThePoint();
    void PowerUp();
    void SpeedUp();
    int GetFreeSkillPoints();
    void SetFreeSkillPoints();
    void Axe();
    bool HasAxe();
    bool HasBow();
    bool HasRope();
    void SetOnPauseWithDelay(int seconds);
    void Reset();
    void SaveState(int day);
    void LoadState(int day);

    // For the board's state report and tests.
    int GetBackpack() const { return _backpack; }
    bool IsAtWork() const { return _atWork; }
    bool IsOnPause() const { return _onPause; }
    bool IsOnBase() const { return _isOnBase; }
    int GetAxeLevel() { return AxeLevel(); }
    int GetBowLevel() { return BowLevel(); }
    int GetRopeLevel() { return RopeLevel(); }

private:
    void SetOnPause();
    void UnSetOnPause();
    void CancelWork();
    void DevelopProcess(float workTime);
    engine::Sequence DevelopSequence(float workTime, int number);
    void ApplyDevelopResult();
    engine::Sequence SetOnPauseSequence(int seconds);
    TileControl* TileUnderHero();

    std::string Key(const char* base) const { return base + std::to_string(ID); }
    int FreeSkillPoints();
    void FreeSkillPoints(int v);
    int Power();
    void Power(int v);
    int Speed();
    void Speed(int v);
    int AxeLevel();
    void AxeLevel(int v);
    int RopeLevel();
    void RopeLevel(int v);
    int BowLevel();
    void BowLevel(int v);

    bool _isOnBase = true;
    bool _isBusy = false;
    // The cell the work was ordered for and its tile then: the result goes there, not wherever
    // the hero stands when the work ends, and not onto a tile painted over since.
    engine::Vector3 _workAt{};
    engine::Ref<TileControl> _workTile;
    // Counts the works begun; a work's sequence runs only while it is the last one.
    int _workNumber = 0;
    int _backpack = 0;
    bool _atWork = false;
    bool _onPause = false;
};
