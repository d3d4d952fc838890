// The trigger contacts' cost per fixed step: a day's animals and the hero, each moved a little
// every step as the tweens move them, on a scene of that many colliders (10 to 160).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace {

struct Counter : engine::Component {
    long long* touches = nullptr;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++*touches; }
};

void BM_FixedStepWithMovingTriggers(benchmark::State& state) {
    engine::Scene scene;
    long long touches = 0;
    std::vector<engine::GameObject*> objects;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = scene.CreateObject("a");
        o->SetPosition({static_cast<float>(i % 13) * 0.866f, static_cast<float>(i / 13) * 0.75f, 0});
        o->AddComponent<engine::Collider2D>()->radius = 0.3f;
        o->AddComponent<Counter>()->touches = &touches;
        objects.push_back(o);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every object drifts back and forth by half a cell over two seconds.
        const float dx = ((frame / 50) % 2 == 0 ? 1 : -1) * 0.0087f;
        for (auto* o : objects) o->SetPosition(o->GetPosition() + engine::Vector3{dx, 0, 0});
        scene.Step(scene.time.fixedDeltaTime);
        ++frame;
    }
    benchmark::DoNotOptimize(touches);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FixedStepWithMovingTriggers)->Arg(10)->Arg(40)->Arg(160);

}  // namespace
