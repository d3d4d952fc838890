#include "game/ui/FPSDisplay.h"

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/CanvasTransform.h"

void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void FPSDisplay::OnGUI() {
    // The style is built as the meter would draw it; nothing is drawn with it.
    _fontSize = FontSizeFor(static_cast<int>(engine::kReferenceHeight));
    _FPS = 1.0f / deltaTime;
}

std::string FPSDisplay::GetFPS() const {
    if (std::isinf(_FPS)) return _FPS > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(_FPS)) return "NaN";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, _FPS);
    return std::string(buf, r.ptr);
}
