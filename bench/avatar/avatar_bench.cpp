// generateMesh with 360 steps on the shipped map at ten points, against the plain form that casts every ray
// through the physics world; both run in the same program so their figures compare directly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "avatar/field_of_view.h"
#include "content/game_scene.h"
#include "content/map_loader.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace {

using namespace jelly;

// The shipped map built as the match builds it, with the cone, and ten points spread over the map.
struct ConeOnMap {
    ConeOnMap() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jelly-bench-avatar-XXXXXX").string();
        root = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                         : std::filesystem::temp_directory_path();
        client = std::make_unique<engine::Client>(
            engine::ClientConfig{"bench", engine::Folders::under(root), 1, engine::LogLevel::Error, nullptr});
        auto loaded = content::MapLoader::loadFile(JELLY_MAP_FILE);
        if (!loaded.ok()) {
            error = loaded.error;
            return;
        }
        const content::MapData map = *loaded.map;
        client->registerScene(2, "Game",
                              [map](engine::Scene& s) { content::GameScene::build(s, map, nullptr); });
        client->loadScene(2);
        auto* holder = client->scene().find("FieldOfView");
        if (!holder) holder = &client->scene().createObject("FieldOfView");
        cone = holder->getComponent<avatar::FieldOfView>();
        if (!cone) cone = &holder->addComponent<avatar::FieldOfView>();
        client->frame();  // bodies into the world, the cone started
        points.push_back(map.meetingTable);
        points.push_back(map.emergency);
        points.push_back(map.electricityRepairPoint);
        points.push_back(map.cameraStation);
        for (size_t i = 0; points.size() < 10 && i < map.stations.size(); i += 3)
            points.push_back(map.stations[i].at);
        for (size_t i = 0; points.size() < 10 && i < map.spawns.size(); ++i) points.push_back(map.spawns[i]);
        checkSame();
    }
    ~ConeOnMap() {
        client.reset();
        std::filesystem::remove_all(root);
    }
    void at(size_t i) { cone->SetOrigin({points[i].x, points[i].y, 0}); }
    void checkSame() {
        for (size_t i = 0; i < points.size(); ++i) {
            at(i);
            cone->generateMeshByRays(360);
            auto reference = cone->mesh.vertices;
            cone->generateMesh(360);
            for (size_t j = 0; j < reference.size(); ++j) {
                const auto& a = cone->mesh.vertices[j];
                const auto& b = reference[j];
                if (std::abs(a.x - b.x) > 1e-4f || std::abs(a.y - b.y) > 1e-4f || a.z != b.z) {
                    error = "vertex " + std::to_string(j) + " differs at point " + std::to_string(i);
                    return;
                }
            }
        }
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Client> client;
    // Points into the client's scene, so it is valid only while client lives.
    avatar::FieldOfView* cone = nullptr;
    std::vector<engine::Vec2> points;
    std::string error;
};

void run(benchmark::State& state, bool wedges) {
    ConeOnMap map;
    if (!map.error.empty()) {
        state.SkipWithError(map.error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        map.at(i);
        if (wedges)
            map.cone->generateMesh(360);
        else
            map.cone->generateMeshByRays(360);
        benchmark::DoNotOptimize(map.cone->mesh.vertices.data());
        i = (i + 1) % map.points.size();
    }
    state.SetLabel("ten points of the shipped map, 360 steps");
}

void BM_GenerateMesh(benchmark::State& state) {
    run(state, true);
}
void BM_GenerateMeshOneRayAtATime(benchmark::State& state) {
    run(state, false);
}

BENCHMARK(BM_GenerateMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateMeshOneRayAtATime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
