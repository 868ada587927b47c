#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/match_network.h"
#include "core/subscription.h"
#include "harness/local_network.h"
#include "kills/kill_controller.h"
#include "platform/realtime/realtime_listener.h"
#include "support/temp_folder.h"

namespace jelly::kills::testing {

// What a client received of the kill broadcasts, in order.
struct ReceivedEvent {
    std::uint8_t code;
    realtime::ValueArray payload;
    std::int32_t sender;
};

// One player program of the test match: its match network for the scene registry, and the kill broadcasts
// it hands to the client's router the way the match manager does.
class TestPlayer : public core::MatchNetwork, public realtime::RealtimeListener {
  public:
    explicit TestPlayer(session::GameSession& s) : session(s) {}

    void followHostSceneLoads(bool follow) override { session.network().setFollowHostScene(follow); }
    std::optional<int> localViewId() const override;
    std::vector<core::NetworkedObject> networkedObjects() const override;
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender) override;

    session::GameSession& session;
    std::vector<ReceivedEvent> received;
    // The deaths this client counted, as the round end's check would see them.
    int finalResultChecks = 0;
    core::Subscription deaths;
};

// Three players in one room on a small map: player 0 the deserter at the origin, player 1 an innocent three
// units to its right, player 2 an innocent above; a wall tagged "map" at x = 8.
class KillMatch {
  public:
    static constexpr float kWallX = 8.0f;
    static constexpr engine::Vec2 kStarts[3] = {{0, 0}, {3, 0}, {0, 5}};

    KillMatch();
    ~KillMatch();

    engine::Client& client(int i) { return net.session(static_cast<size_t>(i)).client(); }
    TestPlayer& player(int i) { return *players[static_cast<size_t>(i)]; }
    // The avatar of player `owner` as client `viewer` has it.
    engine::GameObject* avatar(int viewer, int owner);
    KillController* controller(int viewer, int owner);
    std::int32_t viewId(int owner) const { return viewIds[static_cast<size_t>(owner)]; }
    std::int32_t actor(int i) { return net.session(static_cast<size_t>(i)).network().localActor(); }
    // Sets a player's role and waits until every client knows it.
    void setRole(int i, std::int32_t role);
    // Shows the kill button and the cooldown label on a client, as the start sequence does for deserters.
    void showKillControls(int i);
    // Moves a player's own avatar; the others see it once replication has carried it.
    void moveOwnAvatar(int i, engine::Vec2 to);
    void frames(int n) { net.frames(n); }
    void seconds(double s) { net.frames(static_cast<int>(s * engine::Clock::kFramesPerSecond + 0.5)); }
    // Counts the broadcasts of a code that client i received.
    int receivedCount(int i, std::uint8_t code) const;

    jelly::test::TempFolder root{"jelly-kills"};
    harness::LocalNetwork net;
    std::vector<std::unique_ptr<TestPlayer>> players;
    std::vector<std::int32_t> viewIds;
    // Every player's role as the referee drew them: player 0 deserts.
    std::vector<std::int32_t> roles{0, 2, 2};
};

}  // namespace jelly::kills::testing
