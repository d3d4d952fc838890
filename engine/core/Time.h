#pragma once
// The scene's clock. The run loop advances it; sequences, tweens and fixed steps read it.
// A headless run advances a fixed 1/60 s per frame, so every run is deterministic.
namespace engine {

struct TimeState {
    double time = 0;          // scaled seconds since the scene started
    double unscaledTime = 0;  // real seconds of frames
    float deltaTime = 0;      // scaled length of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // 0 stops fixed steps, waits and tweens
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps the fixed steps one long frame may run
    long frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
};

// Static access to the current scene's clock, as game code reads it.
class Time {
public:
    static double time();
    static double unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
};

}  // namespace engine
