#pragma once
// The camp's fire level ("FireLevel" in the preference store, from 1): it sets
// the hourly wood burn, the rings of camp cells and how far the night cover keeps the camp lit.
// Shows the fire tile lit or out by the wood; the camp panel raises the level.
#include "game/core/GameComponent.h"

class CampControl : public GameComponent {
public:
    void Initialize();
    // Fire out exactly when the wood is 0.
    void CheckFire();
    int GetLevel();
    // Level x the whole part of the tuning burn.
    int GetWoodPerHour();
    void LevelUp();
    void Reset();
    void SaveState(int day);
    void LoadState(int day);

    // The fire tile as last set by CheckFire.
    bool IsFireLit() const { return _fireLit; }

private:
    int Level();
    void SetLevel(int v);

    int _level = 1;
    bool _fireLit = true;
};
