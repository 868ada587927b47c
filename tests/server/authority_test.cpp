#include <gtest/gtest.h>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

// Client 0 is the host, client 1 a member that tries what only others may do.
TEST(Authority, RefusedRequestsAreDroppedCountedAndAnswered) {
    // One forbidden action: client 1 makes the attempt, and the effect is judged from the host's
    // side, where a change that got through would show.
    struct Case {
        const char* what;
        MessageKind kind;
        std::function<void(Harness&, std::int32_t hostObject)> attempt;
        std::function<bool(Harness&, std::int32_t hostObject)> unchanged;
    };
    const std::vector<Case> cases = {
        {"another player's properties", MessageKind::SetPlayerProperties,
         [](Harness& h, std::int32_t) {
             h.client(1).setPlayerProperties(1, {{"MyRole", Value(0)}});
         },
         [](Harness& h, std::int32_t) { return h.client(0).localPlayer()->properties.count("MyRole") == 0; }},
        {"room properties", MessageKind::SetRoomProperties,
         [](Harness& h, std::int32_t) {
             h.client(1).setRoomProperties({{"deserters", Value(2.0f)}});
         },
         [](Harness& h, std::int32_t) { return h.client(0).room()->properties.count("deserters") == 0; }},
        {"closing the room", MessageKind::SetRoomOpen,
         [](Harness& h, std::int32_t) { h.client(1).setRoomOpen(false); },
         [](Harness& h, std::int32_t) { return h.client(0).room()->open; }},
        {"hiding the room", MessageKind::SetRoomVisible,
         [](Harness& h, std::int32_t) { h.client(1).setRoomVisible(false); },
         [](Harness& h, std::int32_t) { return h.client(0).room()->visible; }},
        {"removing a player", MessageKind::RemovePlayer,
         [](Harness& h, std::int32_t) { h.client(1).removePlayer(1); },
         [](Harness& h, std::int32_t) { return h.client(0).inRoom(); }},
        {"loading a scene for all", MessageKind::LoadScene,
         [](Harness& h, std::int32_t) { h.client(1).loadScene(3, "LOAD"); },
         [](Harness& h, std::int32_t) { return !h.rec(0).has("load:3LOAD"); }},
        {"destroying all objects", MessageKind::DestroyAllObjects,
         [](Harness& h, std::int32_t) { h.client(1).destroyAllObjects(); },
         [](Harness& h, std::int32_t id) { return h.client(0).object(id) != nullptr; }},
        {"destroying another's object", MessageKind::DestroyObject,
         [](Harness& h, std::int32_t id) {
             // The client's own guard would stop it; a forged request goes straight to the service.
             h.client(1).registerSceneObject(1);
             h.client(1).destroyObject(id);
         },
         [](Harness& h, std::int32_t id) { return h.client(0).object(id) != nullptr; }},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case starts the counters and records at zero, so exactly one
        // refusal can be expected below.
        Harness h(2);
        h.roomOfAll();
        const std::int32_t hostObject = h.client(0).createObject("Player");
        // Lets the host's object reach client 1 before the attempt refers to it.
        h.frames();
        c.attempt(h, hostObject);
        h.frames();
        EXPECT_TRUE(c.unchanged(h, hostObject)) << c.what;
        EXPECT_EQ(h.service().counters().refusedOf(c.kind), 1u) << c.what;
        // Stops here when the count is wrong, since the next line reads the first entry.
        ASSERT_EQ(h.rec(1).refusals.size(), 1u) << c.what;
        // rfind from position 0 tests for a prefix: the answer must begin with the name of the
        // refused kind.
        EXPECT_EQ(h.rec(1).refusals[0].rfind(std::string(messageKindName(c.kind)), 0), 0u)
            << h.rec(1).refusals[0];
    }
}

// A transport that lets a test put arbitrary bytes on the wire as a client would.
TEST(Authority, ForgedAndMalformedMessagesAreDropped) {
    Harness h(2);
    h.roomOfAll();
    const std::int32_t hostObject = h.client(0).createObject("Player");
    h.frames();
    auto raw = h.hub().open(Protocol::Udp);
    raw->send(encodeShared(connectRequest("1.1", "x")), Channel::Reliable);
    raw->send(encodeShared({MessageKind::JoinRoom, {std::string("ABCDEF")}}), Channel::Reliable);
    h.frames();
    const auto before = h.service().counters();
    // State for an object it does not own, an object id in another actor's range, and garbage.
    raw->send(encodeShared({MessageKind::State, {hostObject, 5, 1.0f, 1.0f, 0, 1.0f, 0.0f}}),
              Channel::UnreliableSequenced);
    raw->send(encodeShared({MessageKind::CreateObject, {1002, std::string("Player"), ValueArray{}}}),
              Channel::Reliable);
    raw->send(std::make_shared<const Bytes>(Bytes{0x93, 0x01, 0xc1, 0xff}), Channel::Reliable);
    raw->send(encodeShared({MessageKind::Connected, {}}), Channel::Reliable);
    h.frames();
    EXPECT_EQ(h.service().counters().refusedOf(MessageKind::State), before.refusedOf(MessageKind::State) + 1);
    EXPECT_EQ(h.service().counters().refusedOf(MessageKind::CreateObject), 1u);
    EXPECT_EQ(h.service().counters().malformed, before.malformed + 2);
    EXPECT_FALSE(h.client(1).object(hostObject)->hasState);
    EXPECT_EQ(h.client(1).object(1002), nullptr);
}

// A peer that was removed, left, or whose room closed relays nothing into a room, not even one made again
// under the same name; a peer in a room relays into that room only.
TEST(Authority, OnlyTheRoomAPeerIsInHearsItsEvents) {
    Harness h(3);
    h.roomOfAll();
    auto raw = h.hub().open(Protocol::Udp);
    const auto event = [&](int code) {
        raw->send(encodeShared({MessageKind::RaiseEvent, {code, ValueArray{}}}), Channel::Reliable);
        h.frames();
    };
    const auto heard = [&](int n) {
        std::vector<int> codes;
        for (const auto& e : h.rec(n).events) codes.push_back(e.first);
        return codes;
    };
    raw->send(encodeShared(connectRequest("1.1", "x")), Channel::Reliable);
    raw->send(encodeShared({MessageKind::JoinRoom, {std::string("ABCDEF")}}), Channel::Reliable);
    h.frames();
    event(1);
    h.client(0).removePlayer(4);
    h.frames();
    event(2);
    raw->send(encodeShared({MessageKind::JoinRoom, {std::string("ABCDEF")}}), Channel::Reliable);
    h.frames();
    raw->send(encodeShared({MessageKind::LeaveRoom, {false}}), Channel::Reliable);
    h.frames();
    event(3);
    raw->send(encodeShared({MessageKind::JoinRoom, {std::string("ABCDEF")}}), Channel::Reliable);
    h.frames();
    for (int n : {0, 1, 2}) h.client(n).leaveRoom();
    h.frames();
    // The raw peer is the last one in; the room closes as it leaves, then the others make it again.
    raw->send(encodeShared({MessageKind::LeaveRoom, {false}}), Channel::Reliable);
    h.frames();
    h.client(1).createRoom("ABCDEF", Harness::gameOptions());
    h.frames();
    h.client(2).joinRoom("ABCDEF");
    h.frames();
    event(4);
    EXPECT_EQ(heard(1), (std::vector<int>{1}));
    EXPECT_EQ(heard(2), (std::vector<int>{1}));
    EXPECT_EQ(h.service().counters().refusedOf(MessageKind::RaiseEvent), 3u);
}

TEST(Authority, TheSenderIsStampedByTheService) {
    Harness h(3);
    h.roomOfAll();
    // The text claims to be the host, but the call has no argument for a sender. Client 2 joined
    // third, so the host must see actor 3.
    h.client(2).call(1, "SendChat", CallTarget::All, {Value(1), Value("I am the host"), Value(true)});
    h.frames();
    EXPECT_EQ(h.rec(0).calls.at(0), "1.SendChat[1, \"I am the host\", true] from 3");
}

}  // namespace
}  // namespace jelly::server::testing
