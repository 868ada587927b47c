#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/match_network.h"
#include "platform/engine/client.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"

namespace jelly::core::test {

// A network that records what the match state sends and lists the objects a test puts in it.
class FakeNetwork : public MatchNetwork {
  public:
    void followHostSceneLoads(bool follow) override { following = follow; }
    std::optional<int> localViewId() const override { return localId; }
    std::vector<NetworkedObject> networkedObjects() const override { return objects; }

    bool following = false;
    std::optional<int> localId;
    std::vector<NetworkedObject> objects;
};

// A client whose scene holds a "Spawner" and an "EventSystem" with GameData.
class MatchStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = jelly::test::makeQuietClient(root_);
        client_->registerScene(2, "Game", [this](engine::Scene& s) {
            auto& spawner = s.createObject("Spawner");
            for (int i = 1; i <= 12; ++i)
                s.createObject("CSpawn" + std::to_string(i), &spawner)
                    .setPosition(engine::Vec3{float(i), 0, 0});
            // Awake runs when the object leaves its inactive holder, after the fields are set.
            auto& holder = s.createObject("holder");
            holder.setActive(false);
            auto& events = s.createObject("EventSystem", &holder);
            data_ = &events.addComponent<GameData>(&net_);
            data_->taskTemplates = prefabs_;
            events.setParent(nullptr);
        });
        client_->loadScene(2);
    }
    void TearDown() override { client_.reset(); }
    engine::Scene& scene() { return client_->scene(); }
    GameDataStatics& statics() { return GameData::statics(*client_); }

    jelly::test::TempFolder root_{"jelly-core"};
    FakeNetwork net_;
    std::vector<std::string> prefabs_ = {"A", "B", "C"};
    GameData* data_ = nullptr;
    std::unique_ptr<engine::Client> client_;
};

}  // namespace jelly::core::test
