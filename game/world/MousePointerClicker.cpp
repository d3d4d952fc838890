/*
 * Polls the pointer on each update and writes up to two debug lines, the second needing a linked
 * parent rectangle.
 */
#include "game/world/MousePointerClicker.h"

#include "engine/core/Debug.h"
#include "engine/core/VectorText.h"
#include "engine/ui/EventSystem.h"

void MousePointerClicker::Update() {
    auto& events = engine::ui::EventSystem::Of(scene());
    if (!events.pointerDown()) return;
    const engine::Vector2 screen = events.pointerPosition();
    engine::Debug::Log("World position = " + engine::ToString(engine::Vector3(screen)));
    engine::ui::RectTransform* parent = m_parent.get();
    if (!parent) {
        // Without a rectangle there is no local point; said once, not every frame.
        if (!_warnedNoParent) engine::Debug::LogWarning("MousePointerClicker: no m_parent is set");
        _warnedNoParent = true;
        return;
    }
    // The difference is the offset from the parent: pointer (300, 200) and parent at (100, 50) log
    // (200, 150).
    engine::Debug::Log("In canvas position = " + engine::ToString(screen - parent->CanvasPosition()));
}
