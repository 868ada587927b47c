#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/alive_status.h"
#include "harness/local_network.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/view_ids.h"
#include "support/given_roles.h"

namespace jelly::core::test {

// An avatar's alive flag, as the kill logic keeps it.
class TestAlive : public engine::Component, public core::AliveStatus {
  public:
    bool isPlayerAliveNow() const override { return alive; }
    bool alive = true;
};

// Two players in one room, each with one networked avatar: the host plays the deserter, the other an
// innocent. Events are handed to the other player's router as the service would, with a stamped sender.
class TwoPlayerRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() /
            ("jelly-router-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        for (int i = 0; i < 2; ++i) {
            auto& s = net_.addSession("p" + std::to_string(i), root_, 70 + static_cast<std::uint64_t>(i));
            s.client().registerScene(1, "Rooms", [](engine::Scene&) {});
            // The match scene's chat, the fixed networked object the chat's lines are called on.
            s.client().registerScene(2, "Game", [](engine::Scene& scene) {
                scene.createObject("Chat").addComponent<session::NetworkView>(protocol::ViewIds::Chat);
            });
            s.client().templates().add(
                "Avatar", [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                    auto& o = scene.createObject("Avatar", parent);
                    o.addComponent<session::NetworkView>();
                    o.addComponent<TestAlive>();
                    return o;
                });
            s.client().loadScene(1);
            ASSERT_TRUE(s.network().connect("1.0", "P" + std::to_string(i)));
            s.network().setFollowHostScene(true);
        }
        ASSERT_TRUE(
            net_.runUntil([&] { return host().network().isConnected() && rx().network().isConnected(); }, 2));
        realtime::RoomOptions options;
        options.maxPlayers = 4;
        ASSERT_TRUE(host().network().createRoom("ROUTER1", options));
        ASSERT_TRUE(net_.runUntil([&] { return host().network().inRoom(); }, 2));
        host().network().loadScene(2, "Game");
        rx().network().joinRoom("ROUTER1");
        ASSERT_TRUE(net_.runUntil(
            [&] { return rx().network().inRoom() && rx().client().scene().name() == "Game"; }, 3));
        for (int i = 0; i < 2; ++i) {
            auto& s = net_.session(static_cast<size_t>(i));
            auto* view = s.instantiate("Avatar");
            ASSERT_NE(view, nullptr);
            avatars_.push_back(view->viewID());
        }
        ASSERT_TRUE(net_.runUntil([&] { return rx().view(avatars_[0]) && rx().view(avatars_[1]); }, 3));
        // The host deserts; the other player, an innocent, is not told so.
        jelly::test::giveRoles(net_, {0, 2});
        for (auto id : avatars_) alive_.push_back(host().view(id)->gameObject().getComponent<TestAlive>());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    session::GameSession& host() { return net_.session(0); }
    session::GameSession& rx() { return net_.session(1); }
    std::int32_t hostActor() { return host().network().localActor(); }
    std::int32_t otherActor() { return rx().network().localActor(); }

    std::filesystem::path root_;
    harness::LocalNetwork net_;
    std::vector<std::int32_t> avatars_;
    // The referee's (the host's) copies of the avatars' alive flags, in the avatars' order.
    std::vector<TestAlive*> alive_;
};

}  // namespace jelly::core::test
