#pragma once
// What a pointer handler is told about the pointer. Positions are reference canvas points.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    Vector2 position{};       // where the pointer is now
    Vector2 pressPosition{};  // where it went down
    Vector2 delta{};          // movement since the last event of this press
    // For the world: the world point under the pointer (as the world raycaster found it).
    Vector3 worldPosition{};
    GameObject* hitObject = nullptr;    // what the pointer is over now
    GameObject* pressObject = nullptr;  // what took the pointer-down
    bool dragging = false;
    bool overWorld = false;  // the event went to the world, not the interface
};

}  // namespace engine::ui
