/*
 * Queues input events in arrival order until Drain takes them, and tracks which pointers are down.
 * World positions are fixed at push time, so a camera moving before the drain does not shift them.
 */
#include "engine/render/InputQueue.h"

#include "engine/render/Camera.h"

namespace engine {

InputQueue& InputQueue::Get() {
    static InputQueue q;
    return q;
}

void InputQueue::PushPointer(InputKind kind, Vector2 canvasPosition, int pointerId, const Scene* scene) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.canvasPosition = canvasPosition;
    e.worldPosition = Camera::MainView(scene).CanvasToWorld(canvasPosition);
    if (kind == InputKind::PointerDown) _held.insert(pointerId);
    if (kind == InputKind::PointerUp) _held.erase(pointerId);
    // Read after the set is updated, so a down event reports true and an up event false.
    e.pressed = _held.contains(pointerId);
    _last = canvasPosition;
    _events.push_back(e);
}

void InputQueue::PushBack() {
    InputEvent e;
    e.kind = InputKind::Back;
    e.canvasPosition = _last;
    _events.push_back(e);
}

void InputQueue::PushCancel() {
    InputEvent e;
    e.kind = InputKind::Cancel;
    e.canvasPosition = _last;
    _held.clear();
    _events.push_back(e);
}

std::vector<InputEvent> InputQueue::Drain() {
    std::vector<InputEvent> out;
    // Swapping empties the queue first, so events pushed during routing wait for the next drain.
    out.swap(_events);
    return out;
}

}  // namespace engine
