#pragma once
// What the ground and the night cover ask of the parts built on the world: the main board's camp,
// wood, day and ground, the ground's animals and route, and the tutorial's reactions to taps. The
// scene's builder sets every hook when it builds the world, so the world never includes the
// folders above it.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class GroundControl;

struct WorldLinks {
    // The main board's parts (level 1, no wood, day 0 and no ground without a board).
    std::function<int()> campLevel;
    std::function<int()> woodQuantity;
    std::function<int()> currentDay;
    std::function<GroundControl*()> boardGround;

    // The ground's animals.
    std::function<void(GroundControl*)> initializeAnimals;
    std::function<void(int day)> saveAnimals;
    std::function<void(int day)> discardAnimals;
    std::function<void()> spawnAnimals;
    std::function<void()> spawnTutorialAnimal;
    std::function<bool(engine::Vector3)> animalOnPosition;

    // The route the ground's taps build.
    std::function<engine::GameObject*(engine::Vector3)> addPoint;
    std::function<void(engine::GameObject*)> deletePoint;

    // The tutorial's reactions to taps.
    std::function<void()> selectTree;
    std::function<void()> selectAnimal;
};
