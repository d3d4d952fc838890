#pragma once
// The world's calls into parts of the game that are built beside it (tuning values, the camp,
// the wood, the day counter, the tutorial, the sounds), in one place. A call whose part is not
// linked does what the game would do with nothing behind it (level 1, no wood, day 0, no sound).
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

    // The tutorial's reactions to taps.
    static void SelectTree(GameManager* gm);
    static void SelectAnimal(GameManager* gm);

    // Sound effects by kind (the select and unselect sounds of taps).
    enum class Sound { select = 1, unselect = 2 };
    static void PlaySound(GameManager* gm, Sound sound);
};
