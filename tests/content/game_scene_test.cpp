#include "content/game_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "content/map_object_info.h"
#include "core/game_data.h"
#include "core/scene_view_id.h"
#include "core/spawn_points.h"
#include "core/task_catalogue.h"
#include "core/task_templates_by_id.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics_world.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"

namespace jelly::content {
namespace {

const char* kBaseMap = JELLY_ASSETS_DIR "/maps/base.json";

// The client is released in TearDown, before the temporary folder it was made with; the member
// order keeps the same sequence, as members are destroyed in reverse.
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { client_ = jelly::test::makeQuietClient(root_); }
    void TearDown() override { client_.reset(); }
    engine::Scene& loadGame() {
        // An empty string means success, otherwise it is the error text. EXPECT is used because
        // ASSERT can't return from a function that has a return value.
        EXPECT_EQ(GameScene::registerFromFile(*client_, kBaseMap, nullptr), "");
        EXPECT_TRUE(client_->loadScene("Game"));
        client_->frame();
        return client_->scene();
    }
    jelly::test::TempFolder root_{"jelly-content"};
    std::unique_ptr<engine::Client> client_;
};

TEST_F(GameSceneTest, ShippedMapBuildsEveryObjectTheMatchLooksFor) {
    auto& s = loadGame();
    EXPECT_EQ(s.buildIndex(), 2);
    auto* spawner = s.find("Spawner");
    ASSERT_NE(spawner, nullptr);
    for (int i = 1; i <= 12; ++i) EXPECT_NE(spawner->findChild("CSpawn" + std::to_string(i)), nullptr) << i;
    for (auto name : {"CamReportPos", "EventSystem", "SecretDoor", "MINIMAPA", "StartSus", "WIN_LOSE"})
        EXPECT_NE(s.find(name), nullptr) << name;
    ASSERT_NE(s.find("cam"), nullptr);
    EXPECT_NE(s.find("cam")->findChild("Darkness"), nullptr);
    EXPECT_NE(s.find("Minimap")->findChild("MAPA_BG")->findChild("8"), nullptr);

    // The catalogue sets the expectation: a task with three steps needs exactly three objects
    // tagged with its name, each with both children and the task's id on "Active".
    for (const auto& t : core::kTaskCatalogue) {
        auto groups = s.findAllWithTag(std::string(t.name));
        EXPECT_EQ(groups.size(), static_cast<size_t>(t.steps)) << t.name;
        for (auto* g : groups) {
            ASSERT_NE(g->findChild("Active"), nullptr);
            EXPECT_NE(g->findChild("Inactive"), nullptr);
            EXPECT_EQ(g->findChild("Active")->getComponent<MapObjectInfo>()->taskId, t.id);
        }
    }
    for (auto [tag, id] : {std::pair{"Fusibles", 9}, std::pair{"tptask", 10}}) {
        auto* g = s.findWithTag(tag);
        ASSERT_NE(g, nullptr) << tag;
        EXPECT_NE(g->findChild("Active_IN"), nullptr);
        EXPECT_EQ(g->findChild("Active")->getComponent<MapObjectInfo>()->taskId, id);
    }
    EXPECT_EQ(s.find("PreRoundStation")->findChild("Active")->getComponent<MapObjectInfo>()->taskId, 11);
    EXPECT_EQ(s.find("CameraStation")->findChild("Active")->getComponent<MapObjectInfo>()->taskId, 12);

    // Sets keep distinct values, so two pads sharing a group count once. The view ids must match
    // exactly: an extra id fails just as a missing one does.
    std::set<int> groups, doorIds, viewIds;
    for (auto* pad : s.findAllWithTag("TP")) groups.insert(pad->getComponent<MapObjectInfo>()->group);
    for (auto* door : s.findAllWithTag("Door")) doorIds.insert(door->getComponent<MapObjectInfo>()->doorId);
    for (auto* v : s.findAllComponents<core::SceneViewId>()) viewIds.insert(v->viewId);
    EXPECT_GE(groups.size(), 2u);
    EXPECT_GE(doorIds.size(), 3u);
    EXPECT_EQ(viewIds, (std::set<int>{1, 2, 3}));
    EXPECT_FALSE(s.findAllWithTag("map").empty());
}

TEST_F(GameSceneTest, MatchStateAwakesWithTheMapsSpawnPointsAndTaskTemplates) {
    auto& s = loadGame();
    const auto& spawn = client_->state().get<core::SpawnPoints>().spawn;
    auto* first = s.find("Spawner")->findChild("CSpawn1");
    EXPECT_EQ(spawn[0].x, first->position().x);
    EXPECT_EQ(spawn[0].y, first->position().y);
    EXPECT_NE(core::GameData::statics(*client_).gameData, nullptr);
    EXPECT_FALSE(client_->state().get<core::TaskTemplatesById>().templateFor(12).empty());
    EXPECT_TRUE(client_->templates().has("Player"));
}

TEST_F(GameSceneTest, WallsBlockRaysOnTheMapLayer) {
    auto& s = loadGame();
    // From the meeting table's side straight up, the cafeteria's top wall stops the ray.
    auto hit = s.physics().raycast({0, 16}, {0, 1}, 50, engine::LayerMask{1u << 8});
    ASSERT_TRUE(hit.has_value());
    // The ray starts at y 16 and could run to 66; a hit at 22 means it stopped after 6 units. The
    // mask has only bit 8 set, so colliders on other layers don't count.
    EXPECT_NEAR(hit->point.y, 22, 0.01);
}

TEST_F(GameSceneTest, BrokenMapFileKeepsTheScenesAsTheyWere) {
    const auto bad = root_ / "bad.json";
    std::filesystem::create_directories(root_);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is read.
    std::ofstream(bad) << "{\"name\": \"x\"}";
    const auto err = GameScene::registerFromFile(*client_, bad, nullptr);
    EXPECT_NE(err.find("bad.json: floors: missing"), std::string::npos) << err;
    // An index of -1 means no such scene is known: the file was turned down without "Game" being
    // registered.
    EXPECT_EQ(client_->sceneIndex("Game"), -1);
    EXPECT_TRUE(client_->log().contains("bad.json"));
}

}  // namespace
}  // namespace jelly::content
