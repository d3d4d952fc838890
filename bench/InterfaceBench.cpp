// How long a frame's tween step and a pointer's hit test take on scenes of a realistic size
// and larger: many moving objects, and an interface of many buttons over a world of tiles.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

static void BM_TweenFrame(benchmark::State& state) {
    Scene scene;
    scene.MakeCurrent();
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> objs;
    for (int i = 0; i < n; ++i) objs.push_back(scene.CreateObject("o"));
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* o : objs) Tweens::LocalMove(o, {10, 5, 0}, 100.0f).SetEase(Ease::Linear);
        state.ResumeTiming();
        scene.Step(1.0f / 60);
        state.PauseTiming();
        Tweens::KillAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000);

static void BM_PointerHitTest(benchmark::State& state) {
    Scene scene;
    scene.MakeCurrent();
    // A world of tiles (no rectangles: passed over) and an interface of buttons in rows.
    auto* world = scene.CreateObject("World");
    for (int i = 0; i < 2000; ++i) scene.CreateObject("Tile", world);
    auto* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>()->Stretch();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* b = scene.CreateObject("Button", canvas);
        b->AddComponent<ui::RectTransform>()->Place({0, 0}, {float(i % 10) * 108, float(i / 10) * 20}, {100, 18});
        b->AddComponent<ui::Image>();
        b->AddComponent<ui::Button>();
    }
    auto& events = ui::EventSystem::Of(scene);
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({540, 960}));
}
BENCHMARK(BM_PointerHitTest)->Arg(50)->Arg(500);
