#pragma once
// The wildlife's part of the headless driver: the state sections "animals" (every live animal with
// its kind, cell, position and collider) and "battle" (the board, both sides and the bar), and the
// command "battle-stop VALUE|red|white".
namespace engine {
class Scene;
}

void RegisterWildlifeState(engine::Scene& scene);
