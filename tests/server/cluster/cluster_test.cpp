#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/server/cluster/cluster_harness.h"

namespace jelly::server::cluster::testing {
namespace {

using jelly::server::testing::Harness;

#define REQUIRE_CLUSTER(harness)                                                   \
    if (!LocalRedis::installed()) GTEST_SKIP() << "redis-server is not installed"; \
    ASSERT_TRUE((harness).started())

// A room whose lobby sees the key C0 with the given value.
RoomOptions listedRoom(std::int32_t c0) {
    RoomOptions o = Harness::gameOptions();
    o.maxPlayers = 10;
    o.lobbyKeys = {"C0"};
    o.initialProperties = {{"C0", Value(c0)}};
    return o;
}

bool lists(const Recorder& rec, const std::string& name) {
    return std::any_of(rec.rooms.begin(), rec.rooms.end(),
                       [&](const RoomInfo& r) { return r.name == name && !r.removed; });
}

// Names as the lobby list holds them once the answers and removal notices are applied in order.
std::vector<std::string> listed(const Recorder& rec) {
    std::vector<std::string> names;
    for (const auto& r : rec.rooms) {
        names.erase(std::remove(names.begin(), names.end(), r.name), names.end());
        if (!r.removed) names.push_back(r.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Three nodes, a room created on each of two; the returned clients are the two creators.
struct TwoRooms {
    int onFirst = 0;
    int onSecond = 0;
};
TwoRooms createTwoRooms(ClusterHarness& h) {
    TwoRooms t;
    t.onFirst = h.lobbyClient(0, "alice");
    t.onSecond = h.lobbyClient(1, "bob");
    h.client(t.onFirst).createRoom("ALPHA", listedRoom(1));
    h.client(t.onSecond).createRoom("BRAVO", listedRoom(2));
    h.waitFor([&] { return h.client(t.onFirst).inRoom() && h.client(t.onSecond).inRoom(); });
    return t;
}

TEST(ClusterTest, EveryNodeListsAndFiltersTheRoomsOfAllNodes) {
    ClusterHarness h(3);
    REQUIRE_CLUSTER(h);
    createTwoRooms(h);
    // Each node mirrors the rooms it does not serve.
    ASSERT_TRUE(h.waitFor([&] {
        return h.service(2).remoteRoomCount() == 2 && h.service(0).remoteRoomCount() == 1 &&
               h.service(1).remoteRoomCount() == 1;
    }));
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"", {"ALPHA", "BRAVO"}}, {"C0 = 2", {"BRAVO"}}, {"C0 < 2 AND C0 >= 1", {"ALPHA"}}, {"C0 = 3", {}}};
    for (int node = 0; node < 3; ++node) {
        const int c = h.lobbyClient(node, "viewer" + std::to_string(node));
        for (const auto& test : cases) {
            SCOPED_TRACE("node " + std::to_string(node) + " filter \"" + test.filter + "\"");
            h.rec(c).rooms.clear();
            h.rec(c).refusals.clear();
            h.client(c).requestRoomList(RealtimeClient::kDefaultLobby, test.filter);
            // Rooms of this node and of others come in one answer; an empty answer still comes.
            ASSERT_TRUE(h.waitFor([&] { return !h.rec(c).rooms.empty() || test.expected.empty(); }));
            h.pumpFor(0.1);
            EXPECT_EQ(listed(h.rec(c)), test.expected);
            EXPECT_TRUE(h.rec(c).refusals.empty());
        }
    }
    // The filter still runs under the authorizer: it reaches nothing but the rooms table.
    const int c = h.lobbyClient(2, "prober");
    h.client(c).requestRoomList(RealtimeClient::kDefaultLobby, "(SELECT count(*) FROM sqlite_master) > 0");
    ASSERT_TRUE(h.waitFor([&] { return !h.rec(c).refusals.empty(); }));
}

// A client of another node joins by name, at random or from the list; it is sent to the node that serves the
// room, keeps its nickname, and plays there with the others.
TEST(ClusterTest, AJoinOfARoomOnAnotherNodeIsRedirectedThere) {
    enum class Way { ByName, Random, FromList };
    for (const Way way : {Way::ByName, Way::Random, Way::FromList}) {
        SCOPED_TRACE("way " + std::to_string(static_cast<int>(way)));
        ClusterHarness h(3);
        REQUIRE_CLUSTER(h);
        const TwoRooms t = createTwoRooms(h);
        ASSERT_TRUE(h.waitFor([&] { return h.service(2).remoteRoomCount() == 2; }));
        const int joiner = h.lobbyClient(2, "carol");
        if (way == Way::ByName) {
            h.client(joiner).joinRoom("BRAVO");
        } else if (way == Way::Random) {
            h.client(joiner).joinRandomRoom({{"C0", Value(2)}});
        } else {
            h.client(joiner).requestRoomList(RealtimeClient::kDefaultLobby, "C0 = 2");
            ASSERT_TRUE(h.waitFor([&] { return lists(h.rec(joiner), "BRAVO"); }));
            h.client(joiner).joinRoom(h.rec(joiner).rooms.back().name);
        }
        ASSERT_TRUE(h.waitFor([&] { return h.client(joiner).inRoom(); })) << h.rec(joiner).log.back();
        EXPECT_EQ(h.client(joiner).room()->name, "BRAVO");
        EXPECT_EQ(h.client(joiner).room()->playerCount(), 2);
        // The game heard one connection and one join: the move between nodes is not news to it.
        EXPECT_EQ(std::count(h.rec(joiner).log.begin(), h.rec(joiner).log.end(), "connected"), 1);
        EXPECT_EQ(std::count(h.rec(joiner).log.begin(), h.rec(joiner).log.end(), "joinedLobby"), 1);
        const int bob = t.onSecond;
        ASSERT_TRUE(h.waitFor([&] { return h.client(bob).room()->playerCount() == 2; }));
        const Player* carol = h.client(bob).player(h.client(joiner).localActor());
        ASSERT_NE(carol, nullptr);
        EXPECT_EQ(carol->nickname, "carol");
        // Events and properties flow between the two, both on the second node now.
        h.client(joiner).setLocalPlayerProperties({{"colour", Value(3)}});
        h.client(joiner).raiseEvent(7, {Value(42)});
        ASSERT_TRUE(h.waitFor([&] { return !h.rec(bob).events.empty(); }));
        EXPECT_EQ(h.rec(bob).events.back().first, 7);
        ASSERT_TRUE(h.waitFor([&] {
            const Player* p = h.client(bob).player(h.client(joiner).localActor());
            return p != nullptr && p->properties.count("colour") == 1;
        }));
        EXPECT_EQ(h.service(1).counters().redirects, 0u);
        EXPECT_EQ(h.service(2).counters().redirects, 1u);
        ASSERT_TRUE(h.waitFor([&] { return h.service(2).peerCount() == 0; }))
            << "the joiner's first connection is closed once it moved";
    }
}

// A client that never said it follows redirects is told where the room is instead of being sent.
TEST(ClusterTest, AClientThatCannotFollowIsToldWhereTheRoomIs) {
    ClusterHarness h(2);
    REQUIRE_CLUSTER(h);
    const int alice = h.lobbyClient(0, "alice");
    h.client(alice).createRoom("ALPHA", listedRoom(1));
    ASSERT_TRUE(h.waitFor([&] { return h.service(1).remoteRoomCount() == 1; }));
    // An in-process hub reaches one service only, so its clients never offer to follow.
    InProcessHub hub;
    h.service(1).addTransport(hub);
    RealtimeClient old(hub);
    Recorder rec;
    old.addListener(rec);
    old.connect("1.1", "old");
    ASSERT_TRUE(h.waitFor([&] {
        old.service(steadyNow());
        return old.isConnected();
    }));
    old.joinRoom("ALPHA");
    ASSERT_TRUE(h.waitFor([&] {
        old.service(steadyNow());
        return !rec.log.empty() && rec.log.back().rfind("joinFailed:", 0) == 0;
    }));
    EXPECT_NE(rec.log.back().find(h.node(0).address), std::string::npos) << rec.log.back();
    EXPECT_EQ(old.counters().malformed, 0u);
}

TEST(ClusterTest, ARoomNameIsTheClustersOnce) {
    ClusterHarness h(3);
    REQUIRE_CLUSTER(h);
    const int alice = h.lobbyClient(0, "alice");
    h.client(alice).createRoom("SAME", listedRoom(1));
    ASSERT_TRUE(h.waitFor([&] { return h.client(alice).inRoom(); }));
    const int bob = h.lobbyClient(1, "bob");
    h.client(bob).createRoom("SAME", listedRoom(2));
    ASSERT_TRUE(h.waitFor([&] { return !h.client(bob).inRoom() && h.rec(bob).log.back() != "joinedLobby"; }));
    EXPECT_EQ(h.rec(bob).log.back().rfind("createFailed:", 0), 0u) << h.rec(bob).log.back();
    // Once the room closes the name is free again, on any node.
    h.client(alice).leaveRoom();
    ASSERT_TRUE(h.everyNodeSees(0));
    h.client(bob).createRoom("SAME", listedRoom(2));
    ASSERT_TRUE(h.waitFor([&] { return h.client(bob).inRoom(); }));
}

// The reservation itself is atomic in the store, before any node's mirror has heard of the room.
TEST(ClusterTest, TwoDirectoriesCannotBothReserveAName) {
    if (!LocalRedis::installed()) GTEST_SKIP() << "redis-server is not installed";
    LocalRedis redis;
    ASSERT_TRUE(redis.start());
    RedisDirectory first(testDirectoryOptions(redis.port(), "127.0.0.1:1"));
    RedisDirectory second(testDirectoryOptions(redis.port(), "127.0.0.1:2"));
    std::vector<DirectoryChange> changes;
    first.poll(steadyNow(), 0, changes);
    second.poll(steadyNow(), 0, changes);
    ASSERT_TRUE(first.reachable() && second.reachable());
    EXPECT_TRUE(first.reserveName("ROOM"));
    EXPECT_FALSE(second.reserveName("ROOM"));
    EXPECT_TRUE(first.reserveName("ROOM")) << "a node's own name stays its own";
    first.releaseName("ROOM");
    EXPECT_TRUE(second.reserveName("ROOM"));
    EXPECT_FALSE(first.reserveName("ROOM"));
}

// A node that crashed and started again under the same id before its heartbeat expired leaves nothing of its
// earlier run behind: neither rooms in the other nodes' lobbies nor names.
TEST(ClusterTest, ANodeStartedAgainDropsWhatItsEarlierRunHeld) {
    if (!LocalRedis::installed()) GTEST_SKIP() << "redis-server is not installed";
    LocalRedis redis;
    ASSERT_TRUE(redis.start());
    RedisDirectory observer(testDirectoryOptions(redis.port(), "127.0.0.1:1"));
    RedisDirectory crashedRun(testDirectoryOptions(redis.port(), "127.0.0.1:2"));
    RedisDirectory* crashed = &crashedRun;
    std::vector<DirectoryChange> seen;
    std::vector<DirectoryChange> ignored;
    const auto pollBoth = [&](RedisDirectory& other) {
        for (int n = 0; n < 20; ++n) {
            observer.poll(steadyNow(), 0, seen);
            other.poll(steadyNow(), 0, ignored);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    pollBoth(*crashed);
    ASSERT_TRUE(crashed->reserveName("OLD"));
    ListedRoom room;
    room.name = "OLD";
    room.node = "127.0.0.1:2";
    crashed->publish(room);
    pollBoth(*crashed);
    ASSERT_TRUE(std::any_of(seen.begin(), seen.end(), [](const DirectoryChange& c) {
        return c.type == DirectoryChange::Type::Put && c.room.name == "OLD";
    }));
    // The crashed run is never polled again; the new one connects.
    RedisDirectory again(testDirectoryOptions(redis.port(), "127.0.0.1:2"));
    seen.clear();
    pollBoth(again);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const DirectoryChange& c) {
        return c.type == DirectoryChange::Type::NodeGone && c.room.node == "127.0.0.1:2";
    }));
    EXPECT_TRUE(observer.reserveName("OLD")) << "the earlier run's name is free";
}

TEST(ClusterTest, AKilledNodesRoomsLeaveWhenItsHeartbeatExpires) {
    ClusterHarness h(3);
    REQUIRE_CLUSTER(h);
    const TwoRooms t = createTwoRooms(h);
    ASSERT_TRUE(h.waitFor([&] { return h.service(2).remoteRoomCount() == 2; }));
    const int viewer = h.lobbyClient(2, "viewer");
    h.client(viewer).requestRoomList(RealtimeClient::kDefaultLobby, "");
    ASSERT_TRUE(h.waitFor([&] { return lists(h.rec(viewer), "BRAVO"); }));
    h.node(1).frozen = true;
    // Gone within the time-to-live and a heartbeat or two; the lobby that listed it is told.
    ASSERT_TRUE(h.waitFor([&] { return h.service(2).remoteRoomCount() == 1; }, 6.0));
    ASSERT_TRUE(h.waitFor([&] { return listed(h.rec(viewer)) == std::vector<std::string>{"ALPHA"}; }));
    EXPECT_EQ(h.service(0).remoteRoomCount(), 0u);
    // Its name is free for the living.
    const int dave = h.lobbyClient(0, "dave");
    h.client(dave).createRoom("BRAVO", listedRoom(5));
    ASSERT_TRUE(h.waitFor([&] { return h.client(dave).inRoom(); }));
    // Its clients take the lost-connection path.
    ASSERT_TRUE(h.waitFor([&] { return !h.client(t.onSecond).isConnected(); }, 10.0));
}

TEST(ClusterTest, ARedisRestartLeavesEachNodeAloneAndIsResyncedWhenBack) {
    ClusterHarness h(3);
    REQUIRE_CLUSTER(h);
    const TwoRooms t = createTwoRooms(h);
    ASSERT_TRUE(h.waitFor([&] { return h.service(2).remoteRoomCount() == 2; }));
    h.redis().stop();
    ASSERT_TRUE(h.waitFor([&] { return h.service(2).remoteRoomCount() == 0; }));
    EXPECT_NE(h.service(0).clusterStatus().find("unreachable"), std::string::npos);
    // Alone, a node still serves its own rooms and lobby.
    const int local = h.lobbyClient(0, "local");
    h.client(local).joinRoom("ALPHA");
    ASSERT_TRUE(h.waitFor([&] { return h.client(local).inRoom(); }));
    const int lonely = h.lobbyClient(2, "lonely");
    h.client(lonely).createRoom("CHARLIE", listedRoom(3));
    ASSERT_TRUE(h.waitFor([&] { return h.client(lonely).inRoom(); }));
    // Back, empty: every node fills it again with its own rooms and names and reads the others'.
    ASSERT_TRUE(h.redis().start());
    ASSERT_TRUE(h.waitFor([&] {
        return h.service(0).remoteRoomCount() == 2 && h.service(1).remoteRoomCount() == 2 &&
               h.service(2).remoteRoomCount() == 2;
    }));
    EXPECT_EQ(h.service(1).clusterStatus().find("unreachable"), std::string::npos);
    const int late = h.lobbyClient(1, "late");
    h.client(late).createRoom("ALPHA", listedRoom(9));
    ASSERT_TRUE(h.waitFor([&] { return h.rec(late).log.back().rfind("createFailed:", 0) == 0; }));
    h.client(late).joinRoom("CHARLIE");
    ASSERT_TRUE(h.waitFor([&] { return h.client(late).inRoom(); }));
    EXPECT_EQ(h.client(late).room()->playerCount(), 2);
    EXPECT_TRUE(h.client(t.onFirst).inRoom() && h.client(t.onSecond).inRoom());
}

// Over its load bound a node creates new rooms on the least loaded node.
TEST(ClusterTest, ACreateOnANodeOverItsBoundHappensOnTheLeastLoadedNode) {
    ClusterOptions bound;
    bound.loadBound = 2;
    ClusterHarness h(3, bound);
    REQUIRE_CLUSTER(h);
    for (int n = 0; n < 3; ++n) h.lobbyClient(0, "crowd" + std::to_string(n));
    h.lobbyClient(1, "one");
    // Node 2 is the least loaded once the heartbeats have told of every node's load.
    ASSERT_TRUE(h.waitFor([&] {
        const auto& nodes = h.node(0).directory->nodes();
        return nodes.size() == 3 && std::all_of(nodes.begin(), nodes.end(), [&](const ClusterNode& node) {
                   return node.id != h.node(0).address || node.load == 3;
               });
    }));
    h.pumpFor(0.5);
    const int creator = h.lobbyClient(0, "creator");
    h.client(creator).createRoom("DELTA", listedRoom(4));
    ASSERT_TRUE(h.waitFor([&] { return h.client(creator).inRoom(); }));
    EXPECT_EQ(h.service(2).roomCount(), 1u);
    EXPECT_EQ(h.service(0).roomCount(), 0u);
    EXPECT_EQ(std::count(h.rec(creator).log.begin(), h.rec(creator).log.end(), "created"), 1);
}

}  // namespace
}  // namespace jelly::server::cluster::testing
