#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "harness/local_network.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/realtime/realtime_listener.h"
#include "support/temp_folder.h"

namespace jelly::devices::testing {

// A broadcast as a client received it.
struct Received {
    std::uint8_t code;
    realtime::ValueArray payload;
    std::int32_t sender;
};

// Writes down every broadcast one client receives.
class EventTap : public realtime::RealtimeListener {
  public:
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender) override {
        got.push_back({code, payload, sender});
    }
    // The broadcasts of a code received, from one sender or (-1) from anybody.
    int count(std::uint8_t code, std::int32_t sender = -1) const;
    std::vector<Received> got;
};

// Three players on the shipped map with the round started: player 0 plays the deserter and players 1 and 2
// the innocents, whatever the draw gave. Every tap starts empty once the round plays.
class DeviceMatch : public ::testing::Test {
  public:
    static constexpr int kPlayers = 3;

    void SetUp() override;
    void TearDown() override;

    engine::Client& client(int i) { return net_.session(static_cast<size_t>(i)).client(); }
    engine::Scene& scene(int i);
    std::int32_t actor(int i) { return net_.session(static_cast<size_t>(i)).network().localActor(); }
    std::int32_t viewId(int owner) const { return viewIds_[static_cast<size_t>(owner)]; }
    // The avatar of player `owner` as client `viewer` has it.
    engine::GameObject* avatar(int viewer, int owner);
    // Sets a player's role; every client knows it as far as its player may.
    void setRole(int i, std::int32_t role);
    // Puts a player's own avatar at a point and waits until every client has it there.
    void moveTo(int i, engine::Vec2 at);
    // A press and release of the action button on one client, and the frames that carry what it sent.
    void pressAction(int i);
    // Presses a screen control by name on one client; false when it cannot be pressed.
    bool press(int i, const std::string& control);
    // The active objects with that tag on a client.
    std::vector<engine::GameObject*> tagged(int i, const std::string& tag);
    engine::GameObject* named(int i, const std::string& name);
    void seconds(double s);
    void frames(int n) { net_.frames(n); }
    // Sends a raw broadcast from a client as a modified program could, past the game's own checks.
    void forge(int i, std::uint8_t code, realtime::ValueArray payload);

    jelly::test::TempFolder root_{"jelly-devices"};
    harness::LocalNetwork net_;
    std::vector<std::int32_t> viewIds_;
    std::vector<std::unique_ptr<EventTap>> taps_;
    // Every player's role, as the referee drew them.
    std::vector<std::int32_t> roles_ = std::vector<std::int32_t>(kPlayers, 2);
};

}  // namespace jelly::devices::testing
