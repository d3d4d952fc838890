/*
 * Forwards each call to the clock held by the current scene and keeps no state here, so the values
 * are those of whatever Scene::Get returns at that moment.
 */
#include "engine/core/Time.h"

#include "engine/core/Scene.h"

namespace engine {

double Time::time() { return Scene::Get().time.time; }
double Time::unscaledTime() { return Scene::Get().time.unscaledTime; }
float Time::deltaTime() { return Scene::Get().time.deltaTime; }
float Time::unscaledDeltaTime() { return Scene::Get().time.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Scene::Get().time.fixedDeltaTime; }
float Time::timeScale() { return Scene::Get().time.timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time.
void Time::SetTimeScale(float scale) { Scene::Get().time.timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return Scene::Get().time.frameCount; }
void Time::SetTargetFrameRate(int fps) { Scene::Get().time.targetFrameRate = fps; }
int Time::targetFrameRate() { return Scene::Get().time.targetFrameRate; }

}  // namespace engine
