#pragma once
// The desktop run loop: an SDL window (portrait 540 x 960 at start, resizable) with an
// accelerated, vsynced renderer, or the software renderer when none is accelerated. Each frame
// it turns SDL events into InputQueue events (mouse and touch as the pointer, Escape as back),
// steps the scene by the real frame time, renders and presents. Without vsync a frame timer
// keeps 60 frames per second. Losing focus or being minimised pauses the application
// (Scene::SetApplicationPause(true)) and lets go of every pointer held (InputQueue::PushCancel),
// regaining it resumes; closing the window quits. A mouse press that SDL does not report after
// the window comes back (it still counts the button held from before) is made from the system's
// button state, so the first tap after a minimise is not lost.
#include <functional>
#include <string>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class Scene;
struct CanvasTransform;

struct WindowOptions {
    std::string title = "Fenwatch";
    int width = 540;
    int height = 960;
    bool vsync = true;
    // Tests and tools: stop after this many frames (0: run until quit).
    long maxFrames = 0;
    // Without vsync, wait out the rest of each frame (off: as fast as possible, for tests).
    bool paceFrames = true;
    // A frame that would draw what the last one drew is neither drawn nor presented (off:
    // every frame is drawn, for measuring the cost of drawing).
    bool skipUnchangedFrames = true;
    // Work that needs no window (building the scene) run on a worker while the window and its
    // renderer open, which is most of the wait before the first frame. The loop starts once it
    // is done; an exception it throws is thrown again from RunWindow after the window closes.
    std::function<void()> whileOpening;
    // Called once per frame after the scene's step (e.g. a debug overlay or a driver).
    std::function<void(Scene&)> afterFrame;
    // Called at the end of each frame (presented, or kept as it was), with its number from 1.
    std::function<void(long frame)> afterPresent;
};

// Runs until the scene asks to quit or the window closes. Returns 0, or 1 when no window or
// renderer could be created (the message is logged; `whileOpening` has still run to its end).
int RunWindow(Scene& scene, const WindowOptions& options = {});

// What the run loop carries from one window event to the next.
struct WindowInputState {
    bool paused = false;
    // The left button as SDL's own events last reported it.
    bool sdlLeftDown = false;
    // The window went away while SDL counted the left button down: SDL may never see that
    // release, and then it drops the next press as a repeat and reports only its release.
    bool releaseMaybeLost = false;
    // SDL counts the button down while it is up: the next press will not be reported.
    bool pressUnreported = false;
    // Whether the left mouse button is down now, asked of the system rather than of SDL's
    // events (the run loop asks SDL's global mouse state). Unset: the events are believed.
    std::function<bool()> leftButtonDown;
};

// Turns one SDL event into input or application state for the scene; used by the run loop and
// testable without a window. `canvas` maps window coordinates to the reference canvas.
void HandleWindowEvent(Scene& scene, const SDL_Event& e, const struct CanvasTransform& canvas, WindowInputState& state);

}  // namespace engine
