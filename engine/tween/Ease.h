#pragma once
// Easing curves for tweens, evaluated through tweeny's easing functions. OutQuad is the default
// of every tween; Linear is asked for explicitly (walks, moves of animals).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    OutBounce,
};

// The eased progress for a linear progress t. t is clamped to [0, 1] and the ends are exact
// (0 gives 0, 1 gives 1) even for curves whose formula misses them by a hair.
float EaseValue(Ease ease, float t);

}  // namespace engine
