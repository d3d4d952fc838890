// Frame cost of the software renderer (the headless and fallback path) and start-up costs of
// the art and sounds drawn from code.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/GameSounds.h"
#include "game/art/GameSprites.h"

namespace {

// Only RenderFrame sits in the timed loop, since the scene, the sprites and the offscreen target
// are made once before it. The item count is tiles drawn, so a frame of side 10 counts 100 and one
// of side 20 counts 400.
void BM_SoftwareFrameOfAMap(benchmark::State& state) {
    const int side = int(state.range(0));
    engine::Scene scene;
    scene.MakeCurrent();
    auto* cam = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = side * 0.4f;
    auto& lib = engine::SpriteLibrary::Shared();
    GameSprites::AddTo(lib);
    const char* kinds[] = {"hex_snow", "hex_tree", "hex_oak", "hex_water", "hex_rock", "hex_swamp"};
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            auto* o = scene.CreateObject("Tile");
            // Odd rows shift right by half the column step. With side 10, row 0 column 0 lands at
            // (-4.33, -3.75) and row 1 column 0 at (-3.897, -3).
            o->localPosition = {(col - side / 2) * 0.866f + (row % 2 ? 0.433f : 0), (row - side / 2) * 0.75f, 0};
            // As 7 % 6 is 1, the sequence of kinds moves on by one per row: row 0 starts with
            // hex_snow, row 1 with hex_tree.
            o->AddComponent<engine::SpriteRenderer>()->sprite = lib.Get(kinds[(row * 7 + col) % 6]);
        }
    auto* line = scene.CreateObject("Route")->AddComponent<engine::LineRenderer>();
    line->style = engine::LineStyle::Dashed;
    line->SetPositions({{-3, -3, 0}, {0, 2, 0}, {3, 0, 0}, {4, 4, 0}});
    engine::OffscreenRenderer off(540, 960);
    for (auto _ : state) off.RenderFrame(scene);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_SoftwareFrameOfAMap)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_PaintBuiltInSprites(benchmark::State& state) {
    for (auto _ : state) {
        // A new library per pass, so no sprite is carried over from the last one.
        engine::SpriteLibrary lib;
        GameSprites::AddTo(lib);
        benchmark::DoNotOptimize(lib.Get("hero"));
    }
}
BENCHMARK(BM_PaintBuiltInSprites)->Unit(benchmark::kMillisecond);

void BM_SynthesiseTheme(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = GameSounds::Make("theme");
        // A clip made from a generator synthesises only when its samples are first read, so this
        // read keeps that work inside the timing.
        benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_SynthesiseTheme)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
