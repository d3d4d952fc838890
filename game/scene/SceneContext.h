#pragma once
// What the composition root hands to each subsystem's builder: the scene, the GameManager whose
// links the builders set, and the shared roots the builders hang their objects under.
#include <functional>
#include <set>
#include <string>

#include "engine/core/Scene.h"

class GameManager;
struct SceneContext;

struct SceneOptions {
    bool headless = true;
    bool isTest = false;
    // Runs after every builder and before the scene wakes (the GameManager's creation step):
    // tests replace or remove parts here.
    std::function<void(SceneContext&)> beforeWake;
    // Parts the build may find missing when it checks its wiring, by the names the check reports
    // (a test that removes a part to see the game's failure names it here).
    std::set<std::string> mayMiss;
};

struct SceneContext {
    engine::Scene& scene;
    SceneOptions options;
    GameManager* gm = nullptr;             // BuildCore creates it first
    engine::GameObject* root = nullptr;    // "Game": everything of the game hangs below
    engine::GameObject* canvas = nullptr;  // the interface root (BuildUi creates it)
    engine::GameObject* world = nullptr;   // the world root (BuildWorld creates it)
};
