/*
 * Takes a group of new sessions through connecting, making a room, joining it and loading "Game".
 * Each request only starts the work, and the runUntil calls run the frames that finish it. The
 * first step that is refused or runs out of game time ends the sequence with a message naming it,
 * and the sessions added so far stay in the caller's network.
 */
#include "room_of_players.h"

#include "run_until.h"

namespace jelly::test {

namespace {

// How long each step may take, in game seconds.
constexpr double kConnectSeconds = 2;
constexpr double kRoomSeconds = 2;

// Needs both halves: a client that shows "Game" without being in the room does not count.
bool onGame(session::GameSession& s) {
    return s.network().inRoom() && s.client().scene().name() == "Game";
}

}  // namespace

realtime::RoomOptions RoomPlan::defaultOptions() {
    realtime::RoomOptions options;
    options.maxPlayers = 10;
    return options;
}

::testing::AssertionResult fillRoom(harness::LocalNetwork& net, const RoomPlan& plan) {
    // The host is the first session added here, not session 0 of the network. Sessions that were
    // there before are still included in the waits on everybody.
    const size_t first = net.size();
    for (int i = 0; i < plan.players; ++i) {
        auto& s = net.addSession("p" + std::to_string(i), plan.root,
                                 plan.firstSeed + static_cast<std::uint64_t>(i));
        s.client().registerScene(1, "Rooms", [](engine::Scene&) {});
        if (plan.setUpClient) plan.setUpClient(s);
        s.client().loadScene(1);
        if (!s.network().connect("1.0", "P" + std::to_string(i)))
            return ::testing::AssertionFailure() << "player " << i << " could not start connecting";
        s.network().setFollowHostScene(true);
    }
    if (!net.runUntil([&] { return allSessions(net, [](auto& s) { return s.network().isConnected(); }); },
                      kConnectSeconds))
        return ::testing::AssertionFailure() << "not everybody connected";
    auto& host = net.session(first);
    if (!host.network().createRoom(plan.roomName, plan.options))
        return ::testing::AssertionFailure() << "the host could not ask for room " << plan.roomName;
    if (!net.runUntil([&] { return host.network().inRoom(); }, kRoomSeconds))
        return ::testing::AssertionFailure() << "the host never got into room " << plan.roomName;
    if (plan.gameBeforeJoins) host.network().loadScene(2, "Game");
    // A join that does not succeed surfaces as a timeout in one of the waits below.
    for (size_t i = first + 1; i < net.size(); ++i) net.session(i).network().joinRoom(plan.roomName);
    if (!plan.gameBeforeJoins) {
        if (!net.runUntil([&] { return allSessions(net, [](auto& s) { return s.network().inRoom(); }); },
                          kRoomSeconds))
            return ::testing::AssertionFailure() << "not everybody joined room " << plan.roomName;
        if (plan.beforeGame) plan.beforeGame();
        host.network().loadScene(2, "Game");
    }
    if (!net.runUntil([&] { return allSessions(net, onGame); }, plan.gameSeconds))
        return ::testing::AssertionFailure() << "not everybody reached \"Game\"";
    return ::testing::AssertionSuccess();
}

}  // namespace jelly::test
