#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/InputQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Runs the caller's work on a worker from construction; Finish waits for it and rethrows what
// it threw. The destructor also waits, so no return path leaves it running.
class OpeningWork {
public:
    // The worker holds a reference to `work`, so the function must outlive this object; RunWindow
    // passes a member of its options, which does. The thread starts in the body, when _failure is
    // already constructed. An empty function starts no thread.
    explicit OpeningWork(const std::function<void()>& work) {
        if (work)
            _worker = std::thread([this, &work] {
                try {
                    work();
                } catch (...) {
                    _failure = std::current_exception();
                }
            });
    }
    ~OpeningWork() {
        if (_worker.joinable()) _worker.join();
    }
    void Finish() {
        if (_worker.joinable()) _worker.join();
        // The join makes reading _failure without a lock correct. Taking it out with exchange
        // means a second Finish does not throw it again.
        if (auto failure = std::exchange(_failure, nullptr)) std::rethrow_exception(failure);
    }

private:
    std::thread _worker;
    std::exception_ptr _failure;
};

// Tells the scene only about changes: minimising can send both a focus loss and a minimise event,
// and the scene must see one pause.
void SetPaused(Scene& scene, bool& paused, bool now) {
    if (paused == now) return;
    paused = now;
    scene.SetApplicationPause(now);
}

// The window is gone from under the pointer: the press under way gets no release here.
void LetGoOfPointers(InputQueue& q, WindowInputState& state) {
    if (q.pointerHeld()) q.PushCancel();
    if (state.sdlLeftDown) state.releaseMaybeLost = true;
}

// Returns whether the left button is down now. Once a release was lost and the button is found
// up, SDL's count is stale: it will drop the next press.
bool CheckLostRelease(WindowInputState& state) {
    const bool down = state.leftButtonDown ? state.leftButtonDown() : state.sdlLeftDown;
    if (state.releaseMaybeLost && !down) {
        state.releaseMaybeLost = false;
        state.pressUnreported = true;
    }
    return down;
}

}  // namespace

void HandleWindowEvent(Scene& scene, const SDL_Event& e, const CanvasTransform& canvas, WindowInputState& state) {
    InputQueue& q = InputQueue::Get();
    switch (e.type) {
        case SDL_QUIT: scene.Quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: scene.Quit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    LetGoOfPointers(q, state);
                    SetPaused(scene, state.paused, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (state.releaseMaybeLost) CheckLostRelease(state);
                    SetPaused(scene, state.paused, false);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_ENTER:
                    if (state.releaseMaybeLost) CheckLostRelease(state);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers; their synthesised mouse copies would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = canvas.ScreenToCanvas({float(e.button.x), float(e.button.y)});
            // A release whose press SDL dropped: the press was here too (a tap, not a drag, or a
            // move would have found the button down).
            if (!down && state.pressUnreported) q.PushPointer(InputKind::PointerDown, at, 0, &scene);
            state.sdlLeftDown = down;
            state.releaseMaybeLost = false;
            state.pressUnreported = false;
            q.PushPointer(down ? InputKind::PointerDown : InputKind::PointerUp, at, 0, &scene);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 at = canvas.ScreenToCanvas({float(e.motion.x), float(e.motion.y)});
            if (state.releaseMaybeLost || state.pressUnreported) {
                const bool wasUnreported = state.pressUnreported;
                // The button went down since the last look: the press SDL did not report starts
                // where the pointer is now.
                if (CheckLostRelease(state) && wasUnreported) {
                    state.pressUnreported = false;
                    q.PushPointer(InputKind::PointerDown, at, 0, &scene);
                }
            }
            q.PushPointer(InputKind::PointerMove, at, 0, &scene);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are normalised to the window.
            Vector2 screen{e.tfinger.x * canvas.output.x, e.tfinger.y * canvas.output.y};
            InputKind k = e.type == SDL_FINGERDOWN ? InputKind::PointerDown
                          : e.type == SDL_FINGERUP ? InputKind::PointerUp
                                                   : InputKind::PointerMove;
            q.PushPointer(k, canvas.ScreenToCanvas(screen), int(e.tfinger.fingerId & 0x7fffffff) + 1, &scene);
            break;
        }
        // The system takes the screen (a call, the home gesture) and cancels the touches under
        // way. SDL 2 reports a cancelled touch as its finger's up; this covers any left without.
        case SDL_APP_WILLENTERBACKGROUND: LetGoOfPointers(q, state); break;
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) q.PushBack();
            break;
        default: break;
    }
}

int RunWindow(Scene& scene, const WindowOptions& options) {
    OpeningWork opening(options.whileOpening);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("window: cannot start video: ") + SDL_GetError());
        opening.Finish();
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        Debug::LogError(std::string("window: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        opening.Finish();
        return 1;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, flags);
    if (!sdl) {
        Debug::LogWarning(std::string("window: no accelerated renderer (") + SDL_GetError() + "), using software");
        sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        Debug::LogError(std::string("window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        opening.Finish();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    try {
        opening.Finish();
    } catch (...) {
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    {
        Renderer renderer(sdl);
        renderer.skipUnchangedFrames = options.skipUnchangedFrames;
        WindowInputState input;
        input.leftButtonDown = [] { return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; };
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        long frames = 0;
        while (!scene.quitRequested()) {
            // Events come in window coordinates, which differ from the renderer's pixels on
            // high-density screens.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(win, &ww, &wh);
            CanvasTransform canvas = CanvasTransform::Fit(float(ww), float(wh));
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // What the window showed may be gone: the next frame is drawn in full.
                if (e.type == SDL_WINDOWEVENT &&
                    (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
                    renderer.Invalidate();
                HandleWindowEvent(scene, e, canvas, input);
            }
            if (scene.quitRequested()) break;

            Uint64 now = SDL_GetPerformanceCounter();
            float dt = float(double(now - last) / double(freq));
            last = now;
            // A stall (a debugger, a dragged window) must not turn into a leap of game time.
            dt = std::clamp(dt, 0.0f, 0.1f);
            scene.Step(dt);
            if (options.afterFrame) options.afterFrame(scene);
            renderer.RenderFrame(scene);
            // An unchanged frame is not drawn: the window keeps the last one.
            const bool presented = renderer.lastFrameDrawn();
            if (presented) SDL_RenderPresent(sdl);
            ++frames;
            if (options.afterPresent) options.afterPresent(frames);

            if (options.paceFrames && (!vsynced || input.paused || !presented)) {
                int fps = std::max(1, scene.time.targetFrameRate > 0 ? scene.time.targetFrameRate : 60);
                double budget = 1.0 / fps;
                double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
                if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
            }
            if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace engine
