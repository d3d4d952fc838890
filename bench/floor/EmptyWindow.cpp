// The floor of the window benchmarks: the game's window (same size, flags and renderer choice
// as engine::RunWindow) cleared and presented each frame, paced to 60 frames per second, with
// nothing drawn. scripts/bench starts it and the game the same way and prints both.
//
//   bench_EmptyWindow --frames N   quit after N frames
// After the first and the last presented frame it prints "frame N wall_ms W cpu_ms C" (wall
// time since start, CPU time of the process), the lines the game prints with --frames.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const auto kStart = std::chrono::steady_clock::now();

void Report(long frame) {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const double cpu =
        (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
    std::printf("frame %ld wall_ms %.3f cpu_ms %.3f\n", frame, wall, cpu);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    long maxFrames = 600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) maxFrames = std::max(1L, std::atol(argv[i + 1]));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_EmptyWindow: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* win = SDL_CreateWindow("Fenwatch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        std::fprintf(stderr, "bench_EmptyWindow: cannot create the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "bench_EmptyWindow: cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    bool quit = false;
    for (long frame = 1; frame <= maxFrames && !quit; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(sdl, 0x2E, 0x3A, 0x48, 255);
        SDL_RenderClear(sdl);
        SDL_RenderPresent(sdl);
        if (frame == 1 || frame == maxFrames) Report(frame);
        if (!vsynced) {
            const double spent = double(SDL_GetPerformanceCounter() - start) / double(freq);
            if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
