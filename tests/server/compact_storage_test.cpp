// What the service keeps of values (player and room properties, kept calls, created objects' data) stays in
// its packed form: it takes about its packed size, and it comes back as it was sent.
#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "server/scripted_transport.h"
#include "server/stored_size.h"
#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

// `depth` arrays inside each other, the innermost holding `width` nils, each level `width` wide.
Value nested(int depth, std::size_t width) {
    if (depth == 0) return Value(ValueArray(width));
    return Value(ValueArray(width, nested(depth - 1, width)));
}

IntMap counting(int entries) {
    IntMap map;
    for (int n = 0; n < entries; ++n) map[n * 7 - 100] = n;
    return map;
}

// Values of every kind the game sends, and the shapes that cost most when decoded.
const std::vector<std::pair<std::string, Value>>& shapes() {
    static const std::vector<std::pair<std::string, Value>> all = {
        {"nils", Value(ValueArray(1500))},
        {"nested", nested(3, 6)},
        // As deep as a call's argument may be (one level less than a property).
        {"deepest", nested(6, 1)},
        {"mixed", Value(ValueArray{Value(), Value(true), Value(Byte{7}), Value(std::int32_t{-5}),
                                   Value(std::int32_t{100000}), Value(2.5f), Value(0.0f), Value("text"),
                                   Value(IntMap{{3, 4}, {-1, 2}}), Value(ValueArray{Value(1), Value("x")})})},
        {"intMap", Value(counting(100))},
        {"text", Value(std::string(1500, 's'))},
        {"int", Value(std::int32_t{-2147483647 - 1})},
        {"float", Value(-1.25e-20f)},
    };
    return all;
}

ServiceLimits roomyLimits() {
    ServiceLimits l;
    l.maxPlayerBytes = 64 * 1024;
    l.maxRoomBytes = 64 * 1024;
    l.maxChangeBytes = 64 * 1024;
    return l;
}

Properties allShapes() {
    Properties p;
    for (const auto& [key, value] : shapes()) p[key] = value;
    return p;
}

void expectSameBytes(const Value& got, const Value& sent, const std::string& what) {
    EXPECT_EQ(got, sent) << what;
    EXPECT_EQ(encodeValue(got), encodeValue(sent)) << what;
}

TEST(CompactStorage, KeptValuesComeBackToLateJoinersAsTheyWereSent) {
    Harness h(3, {}, 1, roomyLimits());
    h.roomOfAll();
    h.client(2).leaveRoom();
    h.frames();
    const Properties sent = allShapes();
    h.client(0).setRoomProperties(sent);
    h.client(1).setLocalPlayerProperties(sent);
    ValueArray args;
    for (const auto& [key, value] : shapes()) args.push_back(value);
    h.client(1).call(1, "Keep", CallTarget::AllKept, args);
    h.client(1).createObject("Thing", args);
    h.frames();
    ASSERT_EQ(h.service().counters().overLimit, 0u);
    ASSERT_EQ(h.service().counters().malformed, 0u);
    h.client(2).joinRoom("ABCDEF");
    h.frames();
    ASSERT_TRUE(h.client(2).inRoom());
    for (const auto& [key, value] : shapes()) {
        const Properties& room = h.client(2).room()->properties;
        const Properties& player = h.client(2).player(2)->properties;
        ASSERT_EQ(room.count(key), 1u) << key;
        ASSERT_EQ(player.count(key), 1u) << key;
        expectSameBytes(room.at(key), value, "room " + key);
        expectSameBytes(player.at(key), value, "player " + key);
    }
    ASSERT_EQ(h.rec(2).callArgs.size(), 1u);
    ASSERT_EQ(h.rec(2).creationData.size(), 1u);
    expectSameBytes(Value(h.rec(2).callArgs[0]), Value(args), "kept call");
    expectSameBytes(Value(h.rec(2).creationData[0]), Value(args), "creation data");
}

TEST(CompactStorage, AStoredValueTakesAboutItsPackedSize) {
    Harness h(2);
    h.roomOfAll();
    struct Case {
        const char* name;
        Value value;
    };
    const Case cases[] = {{"nils", Value(ValueArray(1800))},
                          {"nested", nested(2, 12)},
                          {"text", Value(std::string(1800, 't'))},
                          {"intMap", Value(counting(200))}};
    for (const Case& c : cases) {
        const auto before = h.service().counters().storedBytes;
        h.client(1).setLocalPlayerProperties({{"v", c.value}});
        h.frames();
        ASSERT_EQ(h.service().counters().overLimit, 0u) << c.name;
        const std::size_t packed = encodeValue(c.value).size();
        const auto held = h.service().counters().storedBytes - before;
        EXPECT_GE(held, packed) << c.name;
        EXPECT_LE(held, packed + 128) << c.name;
        h.client(1).setLocalPlayerProperties({{"v", Value()}});
        h.frames();
        EXPECT_EQ(h.service().counters().storedBytes, before) << c.name;
    }
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

TEST(CompactStorage, ARoomFullOfNestedArraysStaysSmallInMemory) {
    ScriptedTransport transport;
    Service service;
    service.addTransport(transport);
    double now = 0.0;
    const auto step = [&] {
        now += 0.05;
        service.service(now);
    };
    constexpr ConnectionId kMembers = 10;
    for (ConnectionId c = 1; c <= kMembers; ++c) {
        transport.open(c);
        transport.message(c, connectRequest("1.1", "p" + std::to_string(c)));
    }
    transport.message(1, {MessageKind::CreateRoom,
                          {std::string("ROOM"), std::int32_t{16}, true, true, false, true,
                           std::vector<std::string>{}, Properties{}, std::string("customLobby")}});
    for (ConnectionId c = 2; c <= kMembers; ++c)
        transport.message(c, {MessageKind::JoinRoom, {std::string("ROOM")}});
    step();
    // Arrays of arrays of nils as large as the bounds let them be: the room's properties two by two, and one
    // per member.
    const Value big = nested(1, 58);
    const Value memberValue = nested(1, 42);
    std::vector<SharedBytes> requests;
    for (int n = 0; n < 4; ++n) {
        requests.push_back(
            encodeShared({MessageKind::SetRoomProperties,
                          {Properties{{"a" + std::to_string(n), big}, {"b" + std::to_string(n), big}}}}));
    }
    for (ConnectionId c = 1; c <= kMembers; ++c) {
        requests.push_back(encodeShared({MessageKind::SetPlayerProperties,
                                         {static_cast<std::int32_t>(c), Properties{{"v", memberValue}}}}));
    }
    std::size_t packed = 0;
    for (const auto& r : requests) packed += r->size();
    const auto storedBefore = service.counters().storedBytes;
    const std::size_t heapBefore = heapInUse();
    for (std::size_t n = 0; n < requests.size(); ++n) {
        transport.message(n < 4 ? 1 : static_cast<ConnectionId>(n - 3), requests[n]);
        step();
    }
    const std::size_t heapGrowth = heapInUse() - heapBefore;
    const auto stored = service.counters().storedBytes - storedBefore;
    EXPECT_EQ(service.counters().overLimit, 0u);
    EXPECT_EQ(service.counters().malformed, 0u);
    // Every request was taken: the room holds about what they carried, where the decoded values would take
    // some fifty times as much.
    EXPECT_GE(stored, packed - 100 * requests.size());
    EXPECT_LE(stored, packed + 128 * requests.size());
    const std::size_t decoded = (8 * 58 * 59 + kMembers * 42 * 43) * sizeof(Value);
    EXPECT_LT(stored * 30, decoded);
    EXPECT_LT(heapGrowth, 2 * stored + 16 * 1024);
    // A newcomer's join answer carries it all, and decodes.
    transport.watched = kMembers + 1;
    transport.open(kMembers + 1);
    transport.message(kMembers + 1, connectRequest("1.1", "late"));
    transport.message(kMembers + 1, {MessageKind::JoinRoom, {std::string("ROOM")}});
    step();
    bool joined = false;
    for (const auto& bytes : transport.watchedBytes) {
        Message m;
        std::string error;
        ASSERT_TRUE(decodeMessage(bytes->data(), bytes->size(), Direction::ToClient, m, error)) << error;
        if (m.kind != MessageKind::JoinedRoom) continue;
        joined = true;
        EXPECT_EQ(m.props(9).size(), 8u);
        EXPECT_EQ(m.props(9).at("a0"), big);
        EXPECT_EQ(m.players(10).size(), kMembers + 1);
        EXPECT_EQ(m.players(10)[0].properties.at("v"), memberValue);
    }
    EXPECT_TRUE(joined);
}

// A value packed by another encoder (ints in wide forms, a string in a long header, an int map out of order)
// is checked and kept in the codec's own packed form, so that equal values compare equal as bytes.
TEST(CompactStorage, ValuesAreKeptInTheCodecsOwnForm) {
    // The table {"k": [int32 1, str8 "ab", {2: 1, 1: 2}]}, in place of the request's empty one.
    const Bytes table = {0x81, 0xa1, 'k', 0x93, 0xd2, 0, 0, 0, 1, 0xd9, 2, 'a', 'b', 0x82, 2, 1, 1, 2};
    Bytes bytes = encodeMessage({MessageKind::SetPlayerProperties, {std::int32_t{1}, Properties{}}});
    bytes.pop_back();
    bytes.insert(bytes.end(), table.begin(), table.end());
    Message decoded;
    std::string error;
    ASSERT_TRUE(
        decodeMessage(bytes.data(), bytes.size(), Direction::ToService, PropertyForm::Packed, decoded, error))
        << error;
    const Value expected(ValueArray{Value(1), Value("ab"), Value(IntMap{{1, 2}, {2, 1}})});
    EXPECT_EQ(decoded.packed(1).at("k"), packValue(expected));
    // And the packed table encodes to the bytes of the decoded one.
    Message asValues;
    ASSERT_TRUE(decodeMessage(bytes.data(), bytes.size(), Direction::ToService, asValues, error)) << error;
    EXPECT_EQ(encodeMessage(decoded), encodeMessage(asValues));
}

// What the value decoder refuses, the packed one refuses too, with the same reason.
TEST(CompactStorage, ThePackedDecoderRefusesWhatTheValueDecoderRefuses) {
    struct Case {
        const char* name;
        Bytes value;
    };
    Bytes deep(9, 0x91);
    deep.push_back(0xc0);
    const Case cases[] = {
        {"float64", {0xcb, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"binary", {0xc4, 1, 0}},
        {"too deep", deep},
        {"duplicate int map key", {0x82, 1, 1, 1, 2}},
        {"string key in int map", {0x81, 0xa1, 'a', 1}},
        {"unknown extension", {0xd4, 5, 0}},
        {"integer beyond 32 bits", {0xcf, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    // Each as a property, and as an event's payload.
    const Bytes property = {0x81, 0xa1, 'k'};
    const Bytes payload = {0x91};
    for (const Case& c : cases) {
        for (const bool inEvent : {false, true}) {
            Bytes bytes = inEvent ? encodeMessage({MessageKind::RaiseEvent, {std::int32_t{1}, ValueArray{}}})
                                  : encodeMessage({MessageKind::SetRoomProperties, {Properties{}}});
            bytes.pop_back();
            const Bytes& head = inEvent ? payload : property;
            bytes.insert(bytes.end(), head.begin(), head.end());
            bytes.insert(bytes.end(), c.value.begin(), c.value.end());
            Message out;
            std::string valuesError;
            std::string packedError;
            EXPECT_FALSE(decodeMessage(bytes.data(), bytes.size(), Direction::ToService, out, valuesError))
                << c.name;
            EXPECT_FALSE(decodeMessage(bytes.data(), bytes.size(), Direction::ToService, PropertyForm::Packed,
                                       out, packedError))
                << c.name;
            EXPECT_EQ(packedError, valuesError) << c.name;
        }
    }
}

}  // namespace
}  // namespace jelly::server::testing
