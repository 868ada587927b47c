/*
 * Measures three engine costs in isolation: looking objects up by tag, polling routines that are
 * all waiting, and casting a ray among walls. Each benchmark gets a fresh client with an empty
 * scene from makeClient, fills it before the timed loop, and then times calls on the scene or its
 * subsystems. Nothing is shared between the benchmarks but that helper.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/engine/client.h"
#include "platform/engine/collider.h"

namespace jelly::engine {
namespace {

std::unique_ptr<Client> makeClient() {
    ClientConfig cfg;
    cfg.folders = Folders::under(std::filesystem::temp_directory_path() / "jelly-engine-bench");
    cfg.echo = nullptr;
    auto c = std::make_unique<Client>(cfg);
    c->registerScene(0, "Bench", [](Scene&) {});
    c->loadScene(0);
    return c;
}

// The screen guards look objects up by tag several times a frame among a full scene.
void BM_FindWithTagAmong10000(benchmark::State& state) {
    auto client = makeClient();
    auto& scene = client->scene();
    const char* tags[] = {"map", "Enemy", "Task", "Untagged", "Dead"};
    for (int i = 0; i < 10000; ++i) {
        auto& o = scene.createObject("o" + std::to_string(i));
        // The tags cycle, giving 2,000 objects each, and every third object is inactive, so a
        // lookup faces both kinds.
        o.setTag(tags[i % 5]);
        if (i % 3 == 0) o.setActive(false);
    }
    // Created last, behind all 10,000 others; no object carries "Chat", so the second lookup
    // measures a miss.
    scene.createObject("screen").setTag("Vote_UI");
    const std::string wanted = "Vote_UI";
    const std::string missing = "Chat";
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.findWithTag(wanted));
        benchmark::DoNotOptimize(scene.findWithTag(missing));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FindWithTagAmong10000);

class Sleeper : public Component {
  public:
    Routine sleepLong() {
        for (;;) co_await wait(1000);
    }
};

// The frame cost of many routines that are all waiting.
void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    auto client = makeClient();
    auto& holder = client->scene().createObject("holder");
    for (int i = 0; i < 10000; ++i) {
        auto& s = holder.addComponent<Sleeper>();
        s.startRoutine(s.sleepLong());
    }
    auto& routines = client->scene().routines();
    for (auto _ : state) {
        // Calls the scheduler directly instead of client->frame(), which keeps the other frame
        // work out of the figure.
        routines.runDue(client->clock().frame(), client->clock().time());
        client->clock().advance();
    }
}
BENCHMARK(BM_FrameWith10000WaitingRoutines);

// A single ray cast through a field of walls.
void BM_RayCast(benchmark::State& state) {
    auto client = makeClient();
    auto& scene = client->scene();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            auto& w = scene.createObject("wall");
            // Layer 8 is the bit the ray's mask selects, 1u << 8.
            w.setLayer(8);
            w.setPosition(Vec3{static_cast<float>(x) * 3.0f, static_cast<float>(y) * 3.0f, 0});
            w.addComponent<Collider>(Vec2{1, 1});
        }
    // One frame puts the colliders into the physics world before the first ray.
    client->frame();
    auto& physics = scene.physics();
    float angle = 0;
    for (auto _ : state) {
        // Turns the ray by 0.7 radians each time, so successive casts take different paths from a
        // start midway between four walls.
        angle += 0.7f;
        benchmark::DoNotOptimize(
            physics.raycast({1.5f, 1.5f}, {std::cos(angle), std::sin(angle)}, 15, 1u << 8));
    }
}
BENCHMARK(BM_RayCast);

}  // namespace
}  // namespace jelly::engine

BENCHMARK_MAIN();
