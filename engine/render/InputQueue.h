#pragma once
// Raw input waiting for the frame: pointer down, move and up (mouse or touch) and the back key.
// The window loop (or a headless driver command) pushes events; the interface's event system
// drains them once per frame in the scene's Input hook and routes them (topmost interface
// element first, else the world).
//
//   scene.AddHook(engine::Scene::Phase::Input, [] {
//       for (const auto& e : engine::InputQueue::Get().Drain()) Route(e);
//   });
//
// Positions come in reference-canvas pixels (1080 x 1920, origin top left, y down) and in world
// units through the main camera at the moment the event was pushed.
#include <set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;

// Cancel: every pointer is released without a click (focus lost, a touch cancelled).
enum class InputKind { PointerDown, PointerMove, PointerUp, Cancel, Back };

struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    int pointerId = 0;  // 0 for the mouse, the finger index for touches
    Vector2 canvasPosition{};
    Vector2 worldPosition{};
    // For moves: true while that pointer is held down (a drag).
    bool pressed = false;
};

class InputQueue {
public:
    static InputQueue& Get();

    // World position through the main camera of the scene (the current one by default).
    void PushPointer(InputKind kind, Vector2 canvasPosition, int pointerId = 0, const Scene* scene = nullptr);
    void PushBack();
    // Every pointer is let go: the press under way ends without a click.
    void PushCancel();
    void Push(const InputEvent& e) { _events.push_back(e); }
    // Takes every waiting event, oldest first.
    std::vector<InputEvent> Drain();
    void Clear() { _events.clear(); }
    bool Empty() const { return _events.empty(); }
    // The last position a pointer was seen at, and whether any pointer is held.
    Vector2 lastCanvasPosition() const { return _last; }
    bool pointerHeld() const { return !_held.empty(); }

private:
    std::vector<InputEvent> _events;
    Vector2 _last{};
    std::set<int> _held;  // ids of the pointers down
};

}  // namespace engine
