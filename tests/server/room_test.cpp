#include <gtest/gtest.h>

#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

TEST(Rooms, CreateAndJoinGiveActorsHostAndCallbacks) {
    Harness h(3);
    h.roomOfAll();
    EXPECT_TRUE(h.rec(0).has("created"));
    EXPECT_TRUE(h.rec(0).has("entered:2"));
    EXPECT_TRUE(h.rec(1).has("joined"));
    EXPECT_FALSE(h.rec(1).has("created"));
    ASSERT_TRUE(h.client(2).inRoom());
    EXPECT_EQ(h.client(2).localActor(), 3);
    EXPECT_EQ(h.client(2).room()->playerCount(), 3);
    EXPECT_EQ(h.client(2).room()->properties.at("C0"), Value(1.0f));
    EXPECT_TRUE(h.client(0).isHost());
    // Read from client 2's copy, so it shows that the others are told who the host is, not just
    // the host.
    EXPECT_TRUE(h.client(2).player(1)->isHost);
    EXPECT_TRUE(h.client(2).localPlayer()->isLocal);
}

TEST(Rooms, JoinFailuresNameTheReason) {
    Harness h(3);
    h.connectAll();
    RoomOptions two = Harness::gameOptions();
    // The creator takes the only seat, so the next client to join finds the room full.
    two.maxPlayers = 1;
    h.client(0).createRoom("FULL", two);
    h.frames();
    h.client(1).createRoom("FULL", two);
    h.client(2).joinRoom("NOPE");
    h.frames();
    // A refused create leaves the client on the service, so it can go on to try a join.
    h.client(1).joinRoom("FULL");
    h.frames();
    EXPECT_TRUE(h.rec(1).has("createFailed:A game with the specified id already exist."));
    EXPECT_TRUE(h.rec(2).has("joinFailed:Game does not exist"));
    EXPECT_TRUE(h.rec(1).has("joinFailed:Game full"));
}

TEST(Rooms, JoinRandomMatchesTypedExpectedProperties) {
    Harness h(3);
    h.connectAll();
    RoomOptions o = Harness::gameOptions();
    // The integer type is spelled out because matching compares the type as well as the number.
    o.initialProperties["C3"] = Value(std::int32_t{1});
    h.client(0).createRoom("ABCDEF", o);
    h.frames();
    // A float 1.0 does not match the room's int 1, and a wrong code matches nothing.
    h.client(1).joinRandomRoom({{"nameRoom", Value("ABCDEF")}, {"C3", Value(1.0f)}});
    h.client(2).joinRandomRoom({{"nameRoom", Value("XYZ")}});
    h.frames();
    EXPECT_TRUE(h.rec(1).has("randomFailed:No match found"));
    EXPECT_TRUE(h.rec(2).has("randomFailed:No match found"));
    // The same request with an int is accepted, which pins the earlier refusal on the type alone.
    h.client(1).joinRandomRoom({{"nameRoom", Value("ABCDEF")}, {"C3", Value(std::int32_t{1})}});
    h.frames();
    EXPECT_TRUE(h.client(1).inRoom());
}

TEST(Rooms, PropertyChangesReachEveryoneTheChangerIncluded) {
    Harness h(2);
    h.roomOfAll();
    h.client(1).setLocalPlayerProperties({{"MyColor", Value(4)}});
    h.client(0).setRoomProperties({{"deserters", Value(2.0f)}, {"customroom", Value(1)}});
    h.frames();
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(h.rec(n).has("playerProps:2{MyColor: 4}")) << n;
        // Both keys arrive in one callback and print in key order, not in the order they were set;
        // the "f" in 2f marks a float.
        EXPECT_TRUE(h.rec(n).has("roomProps:{customroom: 1, deserters: 2f}")) << n;
        EXPECT_EQ(h.client(n).player(2)->properties.at("MyColor"), Value(4));
    }
    // A local-only write changes this copy and sends nothing.
    h.client(0).setPlayerPropertiesLocally(2, {{"ViewID", Value(-1)}});
    h.frames();
    EXPECT_EQ(h.client(0).player(2)->properties.at("ViewID"), Value(-1));
    // Client 1 is actor 2 itself, and even it does not learn of the key.
    EXPECT_EQ(h.client(1).player(2)->properties.count("ViewID"), 0u);
}

TEST(Rooms, EventsGoToTheOthersOnlyWithTheStampedSender) {
    Harness h(3);
    h.roomOfAll();
    h.client(1).raiseEvent(9, {Value(3), Value("x"), Value(IntMap{{1, 2}})});
    h.frames();
    // The sender ran the same frames as the others, so an empty list means the event was not sent
    // back, not that it is late.
    EXPECT_TRUE(h.rec(1).events.empty());
    for (int n : {0, 2}) {
        ASSERT_EQ(h.rec(n).events.size(), 1u);
        EXPECT_EQ(h.rec(n).events[0].second, (ValueArray{Value(3), Value("x"), Value(IntMap{{1, 2}})}));
        EXPECT_TRUE(h.rec(n).has("event:9 from 2"));
    }
}

TEST(Rooms, CallTargets) {
    struct Case {
        CallTarget target;
        int caller;
        std::vector<int> receivers;
    };
    // Callers and receivers are client indexes, with client 0 as host. The last case has the host
    // call the host, and it must still run the call.
    const std::vector<Case> cases = {
        {CallTarget::All, 1, {0, 1, 2}},
        {CallTarget::AllKept, 2, {0, 1, 2}},
        {CallTarget::Host, 1, {0}},
        {CallTarget::Host, 0, {0}},
    };
    for (const Case& c : cases) {
        // A new room for each case keeps recorded and kept calls from counting in the next one.
        Harness h(3);
        h.roomOfAll();
        h.client(c.caller).call(1, "SendChat", c.target, {Value(c.caller + 1), Value("hi"), Value(true)});
        h.frames();
        for (int n = 0; n < 3; ++n) {
            const bool expected = std::find(c.receivers.begin(), c.receivers.end(), n) != c.receivers.end();
            // Exactly one call, so a caller that ran it locally and again on its return would
            // fail.
            EXPECT_EQ(h.rec(n).calls.size(), expected ? 1u : 0u)
                << "target " << static_cast<int>(c.target) << " caller " << c.caller << " client " << n;
        }
    }
}

TEST(Rooms, CallsToAListReachOnlyTheListedMembersWithTheStampedSender) {
    struct Case {
        int caller;
        std::vector<std::int32_t> listed;  // actor numbers (client n is actor n + 1); 9 is nobody
        std::vector<int> receivers;
    };
    const std::vector<Case> cases = {
        {1, {2, 3}, {1, 2}},  // the caller listed: it runs the call itself, once
        {1, {3}, {2}},        // not listed: the caller does not see it
        {0, {3, 3, 9}, {2}},  // a repeated actor hears it once; an absent one is skipped
        {2, {}, {}},          // an empty list reaches nobody
    };
    for (const Case& c : cases) {
        Harness h(4);
        h.roomOfAll();
        h.client(c.caller).callTo(1, "SendChat", c.listed, {Value(c.caller + 1), Value("hi"), Value(false)});
        h.frames();
        for (int n = 0; n < 4; ++n) {
            const bool expected = std::find(c.receivers.begin(), c.receivers.end(), n) != c.receivers.end();
            // Fatal on a mismatch, because calls[0] is read below and must exist.
            ASSERT_EQ(h.rec(n).calls.size(), expected ? 1u : 0u) << "caller " << c.caller << " client " << n;
            if (expected) {
                // For caller 1 this is 1.SendChat[2, "hi", false] from 2: the first 2 is the
                // argument the caller passed, the last is the stamped sender.
                EXPECT_EQ(h.rec(n).calls[0], "1.SendChat[" + std::to_string(c.caller + 1) +
                                                 ", \"hi\", false] from " + std::to_string(c.caller + 1));
            }
        }
    }
}

TEST(Rooms, EventsToAListReachOnlyTheListedMembersButNeverTheSender) {
    struct Case {
        int sender;
        std::vector<std::int32_t> listed;  // actor numbers (client n is actor n + 1); 9 is nobody
        std::vector<int> receivers;
    };
    const std::vector<Case> cases = {
        {1, {1}, {0}},        // one member, the referee: the others never hear of it
        {1, {2, 3}, {2}},     // the sender listed: it does not hear its own event
        {0, {3, 3, 9}, {2}},  // a repeated actor hears it once; an absent one is skipped
        {2, {}, {}},          // an empty list reaches nobody
    };
    for (const Case& c : cases) {
        Harness h(4);
        h.roomOfAll();
        h.client(c.sender).raiseEventTo(18, c.listed, {Value(4)});
        h.frames();
        for (int n = 0; n < 4; ++n) {
            const bool expected = std::find(c.receivers.begin(), c.receivers.end(), n) != c.receivers.end();
            ASSERT_EQ(h.rec(n).events.size(), expected ? 1u : 0u) << "sender " << c.sender << " client " << n;
            if (expected) {
                EXPECT_EQ(h.rec(n).events[0], (std::pair<int, ValueArray>{18, {Value(4)}}));
            }
        }
    }
}

TEST(Rooms, LateJoinerReplaysObjectsAndKeptCallsInOrderUntilRemoved) {
    Harness h(3);
    // The room is filled step by step instead of with roomOfAll, so that client 2 can join after
    // the calls are made.
    h.connectAll();
    h.client(0).createRoom("ABCDEF", Harness::gameOptions());
    h.frames();
    h.client(1).joinRoom("ABCDEF");
    h.frames();
    const std::int32_t avatar = h.client(1).createObject("Player");
    EXPECT_GE(avatar, 10);
    h.client(1).call(3, "receive_tasks", CallTarget::AllKept, {Value(4), Value(2)});
    // createObject returned the id before any frame ran, so the new object can be called at once.
    h.client(1).call(avatar, "showTpStart", CallTarget::AllKept, {});
    h.client(0).call(2, "publishMyVote", CallTarget::AllKept, {Value(1001), Value(-1)});
    // Sent to All, not AllKept, so it must be missing from what the late joiner replays.
    h.client(0).call(2, "callNoVotes", CallTarget::All, {});
    h.frames();
    h.client(2).joinRoom("ABCDEF");
    h.frames();
    EXPECT_EQ(h.rec(2).calls, (std::vector<std::string>{"3.receive_tasks[4, 2] from 2",
                                                        std::to_string(avatar) + ".showTpStart[] from 2",
                                                        "2.publishMyVote[1001, -1] from 1"}));
    EXPECT_EQ(h.rec(2).created, std::vector<std::int32_t>{avatar});
    ASSERT_NE(h.client(2).object(avatar), nullptr);
    EXPECT_EQ(h.client(2).object(avatar)->owner, 2);

    // The creator leaves: its object and every call it kept go, on every client and for the next joiner.
    h.client(1).leaveRoom();
    h.frames();
    EXPECT_EQ(h.client(0).object(avatar), nullptr);
    EXPECT_TRUE(h.rec(2).has("destroy:" + std::to_string(avatar)));
    Harness::gameOptions();
    // The harness does not know this client, so h.frames() leaves it alone and late.service must
    // be called by hand.
    RealtimeClient late(h.hub());
    Recorder lateRec;
    late.addListener(lateRec);
    late.setObjectHost(&lateRec);
    late.connect("1.1", "late");
    // Alternating one harness frame with one service of the late client gives its request and the
    // answer three rounds to cross.
    for (int f = 0; f < 3; ++f) {
        h.frames(1);
        late.service(h.now());
    }
    late.joinRoom("ABCDEF");
    for (int f = 0; f < 3; ++f) {
        h.frames(1);
        late.service(h.now());
    }
    // Client 1 kept a call on its avatar and one on id 3, and both left with it; client 0's call
    // stays.
    EXPECT_EQ(lateRec.calls, std::vector<std::string>{"2.publishMyVote[1001, -1] from 1"});
    EXPECT_TRUE(lateRec.created.empty());
}

TEST(Rooms, HostSwitchesToTheLowestRemainingActor) {
    Harness h(4);
    h.roomOfAll();
    // With actor 3 gone first, actors 2 and 4 remain once the host drops, and the lower number
    // must win.
    h.client(2).leaveRoom();
    h.frames();
    // A disconnect instead of leaveRoom: losing the whole connection must hand the host on too.
    h.client(0).disconnect();
    h.frames();
    EXPECT_TRUE(h.rec(0).has("disconnected:DisconnectByClientLogic"));
    EXPECT_TRUE(h.rec(1).has("host:2"));
    EXPECT_TRUE(h.rec(3).has("host:2"));
    EXPECT_TRUE(h.client(1).isHost());
    EXPECT_TRUE(h.client(3).player(2)->isHost);
    EXPECT_TRUE(h.rec(2).has("left"));
    // Leaving a room lands the client back on the service, as after connecting.
    EXPECT_EQ(h.rec(2).log.back(), "connected");
}

TEST(Rooms, HostRemovesAPlayer) {
    Harness h(3);
    h.roomOfAll();
    // removePlayer takes an actor number, so 3 is client 2.
    h.client(0).removePlayer(3);
    h.frames();
    EXPECT_FALSE(h.client(2).inRoom());
    // A removed player gets the same "left" entry as one that leaves by itself.
    EXPECT_TRUE(h.rec(2).has("left"));
    EXPECT_TRUE(h.rec(1).has("playerLeft:3"));
    EXPECT_EQ(h.client(0).room()->playerCount(), 2);
}

TEST(Rooms, SceneLoadsReachFollowersAndLateJoiners) {
    Harness h(3);
    h.connectAll();
    // Clients 0 and 2 follow the host's scene; client 1 does not.
    for (int n = 0; n < 3; ++n) h.client(n).setFollowHostScene(n != 1);
    h.client(0).createRoom("ABCDEF", Harness::gameOptions());
    h.frames();
    h.client(1).joinRoom("ABCDEF");
    h.frames();
    h.client(0).loadScene(2, "Game");
    h.frames();
    EXPECT_TRUE(h.rec(0).has("load:2Game"));
    EXPECT_FALSE(h.rec(1).has("load:2Game"));
    // Client 2 joins after the load, so the scene has to come from what is kept for the room.
    h.client(2).joinRoom("ABCDEF");
    h.frames();
    EXPECT_TRUE(h.rec(2).has("load:2Game"));
    // Turning following on catches up with the room's scene.
    h.client(1).setFollowHostScene(true);
    h.frames();
    EXPECT_TRUE(h.rec(1).has("load:2Game"));
}

TEST(Rooms, DestroyAllRemovesObjectsAndKeptCalls) {
    Harness h(2);
    h.roomOfAll();
    const std::int32_t a = h.client(0).createObject("Player");
    const std::int32_t b = h.client(1).createObject("Player");
    // Id 3 is neither of the two created objects, so this shows that calls kept on other ids are
    // cleared as well.
    h.client(1).call(3, "_CompleteTaskProgress", CallTarget::AllKept, {});
    h.frames();
    // Called by the host, yet it also removes `b`, which client 1 created.
    h.client(0).destroyAllObjects();
    h.frames();
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(h.client(n).object(a), nullptr);
        EXPECT_EQ(h.client(n).object(b), nullptr);
    }
    Recorder lateRec;
    RealtimeClient late(h.hub());
    late.addListener(lateRec);
    late.setObjectHost(&lateRec);
    late.connect("1.1", "late");
    h.frames(2);
    late.service(h.now());
    late.joinRoom("ABCDEF");
    h.frames(2);
    late.service(h.now());
    // The two empty lists below prove something only if the late client really got into the room.
    EXPECT_TRUE(late.inRoom());
    EXPECT_TRUE(lateRec.calls.empty());
    EXPECT_TRUE(lateRec.created.empty());
}

}  // namespace
}  // namespace jelly::server::testing
