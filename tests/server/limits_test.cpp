#include <gtest/gtest.h>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "server/stored_size.h"
#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

// Shared start of the limit refusals. The text after it names the bound, so tests that care which
// one was met compare the longer string instead.
const std::string kLimitText = "Operation limit reached";

// Searches for the text anywhere in a refusal, because details may follow it. Refusals for other
// reasons do not count, and an empty list gives false.
bool refusedForLimit(const Recorder& r) {
    for (const auto& text : r.refusals) {
        if (text.find(kLimitText) != std::string::npos) return true;
    }
    return false;
}

// Keys k0..k(n-1), each with the int value 1.
Properties keys(std::size_t count, const std::string& prefix = "k") {
    // Two calls with different prefixes give key sets that do not overlap, so their properties add
    // up instead of replacing each other. A count of 0 gives an empty set.
    Properties p;
    for (std::size_t n = 0; n < count; ++n) p[prefix + std::to_string(n)] = Value(std::int32_t{1});
    return p;
}

// A string value whose packed size is exactly `size`.
Value sized(std::size_t size) {
    // The packed form has a header before the characters, so a string of `size` characters comes
    // out too large. The loop shortens it until it fits: for 300 the header takes 3 bytes, which
    // leaves 297 characters.
    std::size_t length = size;
    while (encodeValue(Value(std::string(length, 'x'))).size() > size) --length;
    return Value(std::string(length, 'x'));
}

// Small bounds, so that each case sits just under or just over one of them.
ServiceLimits smallLimits() {
    // Fields not set here keep the defaults of ServiceLimits.
    ServiceLimits l;
    l.maxPlayerKeys = 8;
    l.maxRoomKeys = 12;
    l.maxValueBytes = 300;
    // Four values of 300 bytes make 1200 on their own, so a change that holds them and one more
    // key passes this bound although no single value is too large.
    l.maxChangeBytes = 1200;
    l.maxPlayerBytes = 1500;
    l.maxRoomBytes = 2000;
    l.maxKeptCalls = 5;
    // One mebibyte is far more than a handful of small calls needs, so the count of five is the
    // bound that the kept calls test meets.
    l.maxKeptBytes = 1 << 20;
    return l;
}

// One row of the table. `room` chooses between room and player properties, `change` must contain
// "k0" because the test looks for that key, and `name` becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct PropertyCase {
    const char* name;
    bool room;
    Properties change;
    bool accepted;
};

class PropertyBounds : public ::testing::TestWithParam<PropertyCase> {};

// Room properties in the game's options: six keys already, so the room has six left.
TEST_P(PropertyBounds, UnderIsAcceptedOverIsRefusedWholly) {
    const PropertyCase& c = GetParam();
    Harness h(2, {}, 1, smallLimits());
    h.roomOfAll();
    ASSERT_TRUE(h.client(1).inRoom());
    // Creating and joining the room may already have moved the counters, so the test compares with
    // their values from just before the change.
    const auto before = h.service().counters().storedBytes;
    const auto overBefore = h.service().counters().overLimit;
    if (c.room) {
        h.client(0).setRoomProperties(c.change);
    } else {
        h.client(0).setLocalPlayerProperties(c.change);
    }
    h.frames();
    // Every change here carries "k0"; the other member sees it only when the whole change went through.
    const bool seen = c.room ? h.client(1).room()->properties.count("k0") != 0
                             : h.client(1).player(1)->properties.count("k0") != 0;
    // Client 0 is member number 1, so client 1 looks it up as player(1) for a player change.
    EXPECT_EQ(seen, c.accepted);
    EXPECT_EQ(refusedForLimit(h.rec(0)), !c.accepted);
    // A refused change counts once, however many keys or values it carries.
    EXPECT_EQ(h.service().counters().overLimit - overBefore, c.accepted ? 0u : 1u);
    if (!c.accepted) {
        // An equal byte count shows that no part of the refused change was stored, not even the
        // keys that would have fitted.
        EXPECT_EQ(h.service().counters().storedBytes, before);
    }
    // A late joiner still gets a join answer that decodes.
    h.client(1).leaveRoom();
    // The leave has to be handled before the same client asks to join again. The room survives it
    // because client 0 is still inside.
    h.frames();
    h.client(1).joinRoom("ABCDEF");
    h.frames();
    EXPECT_TRUE(h.client(1).inRoom());
}

// Adds the key that the test looks for on the other member. The set is taken by value, so the rows
// below can pass temporary lists.
Properties withK0(Properties p) {
    p["k0"] = Value(std::int32_t{1});
    return p;
}

// Key counts: a player may have 8, so 8 pass and 9 do not; a room starts with 6 of its 12, so 6
// more pass and a seventh makes 13. Value sizes: a nil takes one byte and the array header three,
// so 297 nils make 300 bytes and pass, while 298 make 301. The lobby value of 400 characters is
// over 300 before its header is counted.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PropertyBounds,
    ::testing::Values(
        PropertyCase{"PlayerKeysUnder", false, keys(8), true},
        PropertyCase{"PlayerKeysOver", false, keys(9), false},
        PropertyCase{"ValueUnder", false, withK0({{"big", sized(300)}}), true},
        PropertyCase{"ValueOver", false, withK0({{"big", sized(301)}}), false},
        PropertyCase{"NilArrayUnder", false, withK0({{"nils", Value(ValueArray(297))}}), true},
        PropertyCase{"NilArrayOver", false, withK0({{"nils", Value(ValueArray(298))}}), false},
        PropertyCase{"ChangeOver", false,
                     withK0({{"a", sized(300)}, {"b", sized(300)}, {"c", sized(300)}, {"d", sized(300)}}),
                     false},
        PropertyCase{"RoomKeysUnder", true, keys(6), true},
        PropertyCase{"RoomKeysOver", true, keys(7), false},
        PropertyCase{"RoomValueOver", true, withK0({{"big", sized(301)}}), false},
        PropertyCase{"LobbyValueOver", true, withK0({{"nameRoom", Value(std::string(400, 'n'))}}), false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RefusalCode, ARequestOverABoundIsAnsweredWithTheLimitCode) {
    Harness h(0);
    auto raw = h.hub().open(Protocol::Udp);
    raw->send(encodeShared(connectRequest("1.1", "raw")), Channel::Reliable);
    raw->send(encodeShared({MessageKind::CreateRoom,
                            {std::string("RAW"), std::int32_t{10}, true, true, false, true,
                             std::vector<std::string>{}, Properties{}, std::string("customLobby")}}),
              Channel::Reliable);
    raw->send(encodeShared({MessageKind::SetPlayerProperties, {std::int32_t{1}, keys(33)}}),
              Channel::Reliable);
    raw->send(encodeShared({MessageKind::RemovePlayer, {std::int32_t{7}}}), Channel::Reliable);
    h.frames();
    std::vector<std::int32_t> codes;
    Incoming in;
    while (raw->receive(h.now(), in)) {
        Message m;
        std::string error;
        ASSERT_TRUE(decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToClient, m, error))
            << error;
        if (m.kind == MessageKind::RequestRefused) codes.push_back(m.i(2));
    }
    EXPECT_EQ(codes, (std::vector<std::int32_t>{static_cast<std::int32_t>(ErrorCode::OperationLimitReached),
                                                static_cast<std::int32_t>(ErrorCode::InvalidOperation)}));
}

TEST(StoredSize, AValueCountsItsPackedBytesAndItsEntry) {
    // A thousand nils are a thousand and three bytes on the wire, and so they are kept.
    const PackedValue nils = packValue(Value(ValueArray(1000)));
    EXPECT_EQ(nils.bytes.size(), 1003u);
    // What is stored costs more than the packed value, because the key and the entry around it
    // count too. The upper check keeps that extra under 128 bytes for a short key.
    EXPECT_GT(storedSize("key", nils), 1003u);
    EXPECT_LT(storedSize("key", nils), 1003u + 128u);
    EXPECT_GT(storedSize("key", packValue(Value(std::string(100, 'a')))), 100u);
}

TEST(KeptCalls, TheRoomKeepsUpToItsBoundAndLateJoinersGetExactlyThose) {
    Harness h(3, {}, 1, smallLimits());
    h.roomOfAll();
    // Client 2 is away while the calls are made, so whatever its recorder holds later came from
    // the replay on joining.
    h.client(2).leaveRoom();
    h.frames();
    // Seven calls against a bound of five: the first five are kept and the other two refused,
    // which gives keptEntries 5 and overLimit 2 below.
    for (int n = 0; n < 7; ++n) h.client(0).call(1, "Step", CallTarget::AllKept, {Value(n)});
    h.frames();
    EXPECT_EQ(h.service().counters().keptEntries, 5u);
    EXPECT_TRUE(refusedForLimit(h.rec(0)));
    EXPECT_EQ(h.service().counters().overLimit, 2u);
    h.client(2).joinRoom("ABCDEF");
    h.frames();
    EXPECT_EQ(h.rec(2).calls.size(), 5u);
    // Clearing gives the room its room back.
    h.client(0).clearKeptCalls(1);
    // Sent right after the clearing, with no frames between. The final count of 1 shows that the
    // clearing was handled first: five entries went and this one was added.
    h.client(0).call(1, "Step", CallTarget::AllKept, {Value(99)});
    h.frames();
    EXPECT_EQ(h.service().counters().keptEntries, 1u);
}

// Fills a room with each kind of thing it stores: player properties, room properties, kept calls
// and a created object. Then it empties the room and expects the totals to return to zero.
TEST(RoomMemory, EverythingARoomHeldGoesWhenItCloses) {
    Harness h(2);
    h.roomOfAll();
    h.client(0).setLocalPlayerProperties(keys(12));
    // The prefix "q" gives the second player keys of its own, and "r" below adds fifty keys to the
    // room's own instead of replacing them.
    h.client(1).setLocalPlayerProperties(keys(12, "q"));
    h.client(0).setRoomProperties(keys(50, "r"));
    for (int n = 0; n < 50; ++n) h.client(1).call(1, "Step", CallTarget::AllKept, {Value(n)});
    h.client(1).createObject("Thing", {Value(std::string(500, 'd'))});
    h.frames();
    // Had anything been refused, the totals below would describe less than what was sent.
    EXPECT_EQ(h.service().counters().overLimit, 0u);
    EXPECT_GT(h.service().counters().storedBytes, 10'000u);
    // Fifty calls and one created object: the object takes a kept entry as well.
    EXPECT_EQ(h.service().counters().keptEntries, 51u);
    h.client(0).leaveRoom();
    h.client(1).leaveRoom();
    h.frames();
    EXPECT_EQ(h.service().roomCount(), 0u);
    EXPECT_EQ(h.service().counters().storedBytes, 0u);
    EXPECT_EQ(h.service().counters().keptEntries, 0u);
}

TEST(Members, InactiveMembersExpireAndMakeWayAtTheMemberBound) {
    ServiceLimits limits;
    // Four clients try to enter a room for three, so the last one is refused while the others are
    // all active.
    limits.maxMembers = 3;
    limits.inactiveSeconds = 1.0;
    Harness h(4, {}, 1, limits);
    RoomOptions options = Harness::gameOptions();
    options.keepInactiveMembers = true;
    h.roomOfAll(options);
    ASSERT_FALSE(h.client(3).inRoom());
    EXPECT_TRUE(h.rec(3).has("joinFailed:Game full"));
    // One leaves as inactive: the next join takes its place at once.
    h.client(2).leaveRoom(true);
    h.frames();
    h.client(3).joinRoom("ABCDEF");
    h.frames();
    ASSERT_TRUE(h.client(3).inRoom());
    // The member that made way counts as expired although room was needed before its second was
    // over.
    EXPECT_EQ(h.service().counters().expiredMembers, 1u);
    // Another inactive member is gone for good once its time is up.
    h.client(1).leaveRoom(true);
    // Thirty frames stay within the one second an inactive member may remain, and the ninety after
    // them go past it. A change to the harness's frame length would need new numbers here.
    h.frames(30);
    EXPECT_EQ(h.service().counters().expiredMembers, 1u);
    h.frames(90);
    EXPECT_EQ(h.service().counters().expiredMembers, 2u);
    // Clients 0 and 3 are left; clients 1 and 2 are gone.
    EXPECT_EQ(h.client(0).room()->playerCount(), 2);
}

TEST(Creation, LobbyKeysAndInitialPropertiesAreBounded) {
    Harness h(3);
    h.connectAll();
    RoomOptions many = Harness::gameOptions();
    // The game's options list six lobby keys, so eleven more make seventeen, one over the bound.
    // The new keys have no values: the list of names alone is what gets refused.
    for (int n = 0; n < 11; ++n) many.lobbyKeys.push_back("L" + std::to_string(n));
    ASSERT_EQ(many.lobbyKeys.size(), 17u);
    h.client(0).createRoom("MANY", many);
    RoomOptions big = Harness::gameOptions();
    big.initialProperties["nameRoom"] = Value(std::string(1000, 'n'));
    h.client(1).createRoom("BIG", big);
    // Taking one key away leaves sixteen, which is exactly the bound and must be accepted.
    many.lobbyKeys.pop_back();
    h.client(2).createRoom("SIXTEEN", many);
    h.frames();
    EXPECT_TRUE(h.rec(0).has("createFailed:Operation limit reached: more than 16 lobby-visible keys"));
    EXPECT_TRUE(h.rec(1).has(
        "createFailed:Operation limit reached: lobby-visible property \"nameRoom\" is too large"));
    EXPECT_TRUE(h.rec(2).has("created"));
    // Only "SIXTEEN" exists; neither refused creation left a room behind.
    EXPECT_EQ(h.service().roomCount(), 1u);
}

TEST(LobbyBounds, ManyRoomsOfManyKeysStillListAndTheListIsCutIntoMessages) {
    ServiceLimits limits;
    // Sixteen values of 200 characters are 3,200 bytes per room, so two rooms do not fit into
    // 4,096 and a list of more than twenty needs many messages.
    limits.roomListBytes = 4096;
    limits.expensiveBurst = 1000;
    constexpr int kRooms = 120;
    Harness h(kRooms + 1, {}, 1, limits);
    h.connectAll();
    int created = 0;
    for (int r = 0; r < kRooms; ++r) {
        RoomOptions o = Harness::gameOptions();
        // Sixteen keys of its own per room: 120 rooms would need 1,920 columns, more than the table allows.
        o.lobbyKeys.resize(0);
        o.initialProperties.clear();
        for (int k = 0; k < 16; ++k) {
            const std::string key = "R" + std::to_string(r) + "K" + std::to_string(k);
            o.lobbyKeys.push_back(key);
            o.initialProperties[key] = Value(std::string(200, 'v'));
        }
        h.client(r).createRoom("ROOM" + std::to_string(r), o);
        // Pumped once per room, so that inRoom() below already tells whether this creation was
        // accepted.
        h.frames(1);
        if (h.client(r).inRoom()) ++created;
    }
    // The exact number depends on the column bound, so the test asks only that a fair number got
    // in and that some were turned away.
    EXPECT_GT(created, 20);
    EXPECT_LT(created, kRooms);
    EXPECT_LE(h.service().lobbyColumnCount(), limits.maxLobbyColumns);
    Recorder& lister = h.rec(kRooms);
    h.client(kRooms).joinLobby();
    h.frames();
    h.client(kRooms).requestRoomList(RealtimeClient::kDefaultLobby, "");
    h.frames();
    // The recorder adds up the rooms of all messages, so an equal count means that none was lost
    // or repeated where the list was cut.
    EXPECT_EQ(static_cast<int>(lister.rooms.size()), created);
    EXPECT_TRUE(lister.refusals.empty());
    // A filter over one room's own key finds that room.
    lister.rooms.clear();
    // ROOM0 was created first, while columns were still free, and no other room has a value under
    // this key.
    h.client(kRooms).requestRoomList(RealtimeClient::kDefaultLobby, "R0K3 IS NOT NULL");
    h.frames();
    ASSERT_EQ(lister.rooms.size(), 1u);
    EXPECT_EQ(lister.rooms[0].name, "ROOM0");
    // Closing the rooms gives their columns back.
    for (int r = 0; r < kRooms; ++r) h.client(r).leaveRoom();
    h.frames();
    // Ten columns remain when no room is left, so the columns added for the rooms' own keys are
    // gone.
    EXPECT_EQ(h.service().lobbyColumnCount(), 10u);
    EXPECT_EQ(h.service().counters().storedBytes, 0u);
}

TEST(LobbyBounds, AnExpensiveFilterIsStoppedByItsTimeBudget) {
    ServiceLimits limits;
    // With no time at all and a huge number of steps allowed, time is the budget that runs out.
    limits.filterSeconds = 0.0;
    limits.maxFilterSteps = 1'000'000'000;
    Harness h(41, {}, 1, limits);
    h.connectAll();
    for (int r = 0; r < 40; ++r) {
        RoomOptions o = Harness::gameOptions();
        o.initialProperties["Nickname"] = Value(std::string(250, 'a'));
        h.client(r).createRoom("ROOM" + std::to_string(r), o);
    }
    h.frames();
    // Each added term has 29 characters, so 31 of them bring the filter to 900, under the length
    // bound of 1024. The names hold only the letter a, so every term is true and the AND chain
    // cannot stop early on any of the 40 rooms.
    std::string filter = "1";
    while (filter.size() < 900) filter += " AND instr(Nickname, 'b') = 0";
    h.client(40).joinLobby();
    h.frames();
    h.client(40).requestRoomList(RealtimeClient::kDefaultLobby, filter);
    h.frames();
    ASSERT_EQ(h.rec(40).refusals.size(), 1u);
    EXPECT_NE(h.rec(40).refusals[0].find("ran too long"), std::string::npos) << h.rec(40).refusals[0];
    // A cheap filter still answers with the default budget.
    Harness fine(2);
    // The second harness has the default limits and shows that filters as such still work.
    fine.connectAll();
    fine.client(0).createRoom("ROOM", Harness::gameOptions());
    fine.frames();
    fine.client(1).joinLobby();
    fine.frames();
    fine.client(1).requestRoomList(RealtimeClient::kDefaultLobby, "C0 = 1");
    fine.frames();
    EXPECT_EQ(fine.rec(1).rooms.size(), 1u);
}

TEST(LobbyBounds, LongFiltersManyExpectedKeysAndRequestBurstsAreRefused) {
    Harness h(2);
    h.connectAll();
    h.client(0).createRoom("ROOM", Harness::gameOptions());
    h.frames();
    h.client(1).joinLobby();
    h.frames();
    // The spaces change nothing in the meaning of the filter, so its length of 1026 is the only
    // thing to refuse.
    h.client(1).requestRoomList(RealtimeClient::kDefaultLobby, std::string(1025, ' ') + "1");
    h.frames();
    ASSERT_EQ(h.rec(1).refusals.size(), 1u);
    EXPECT_NE(h.rec(1).refusals[0].find("longer than 1024"), std::string::npos);
    h.client(1).joinRandomRoom(keys(17));
    h.frames();
    EXPECT_TRUE(h.rec(1).has("randomFailed:Operation limit reached: more than 16 expected properties"));
    // Twenty-five lists at once: the burst's twenty are answered (one is spent above), the rest refused.
    h.rec(1).refusals.clear();
    // Nineteen of the twenty-five still fit into what is left of the burst, so six are refused.
    for (int n = 0; n < 25; ++n) h.client(1).requestRoomList(RealtimeClient::kDefaultLobby, "");
    h.frames(1);
    EXPECT_EQ(h.rec(1).refusals.size(), 6u);
    EXPECT_TRUE(refusedForLimit(h.rec(1)));
}

}  // namespace
}  // namespace jelly::server::testing
