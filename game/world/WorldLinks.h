#pragma once
// The world's calls into parts of the game that are built beside it (tuning values, the camp,
// the wood, the day counter, the route points, the tutorial, the sounds). Kept in one place so
// that each call can be pointed at its owner as soon as the owner exists; until then a call
// does what the game would do with nothing behind it (defaults, no route marker, no sound).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameManager;

class WorldLinks {
public:
    // Tuning values (trees and oaks).
    static int TreeWood();
    static float TimeOnTree();
    static int OakWood();
    static float TimeOnOak();

    // The main board's parts.
    static int CampLevel(GameManager* gm);
    static int WoodQuantity(GameManager* gm);
    static int CurrentDay(GameManager* gm);

    // Route points: the marker of a new point at a cell centre, and its removal.
    static engine::Ref<engine::GameObject> AddPoint(GameManager* gm, engine::Vector3 centre);
    static void DeletePoint(GameManager* gm, engine::GameObject* point);

    // The tutorial's reactions to taps.
    static void SelectTree(GameManager* gm);
    static void SelectAnimal(GameManager* gm);

    // Sound effects by kind (the select and unselect sounds of taps).
    enum class Sound { select = 1, unselect = 2 };
    static void PlaySound(GameManager* gm, Sound sound);
};
