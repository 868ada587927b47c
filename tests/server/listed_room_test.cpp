/*
 * Checks the packed form of a listed room in both directions: a written room must read back equal,
 * and bytes that are not an acceptable room must give false, an error text and an untouched
 * output.
 */
#include "server/listed_room.h"

#include <gtest/gtest.h>

#include "platform/realtime/message_codec.h"

namespace jelly::server {
namespace {

// The two flags differ and so do the two player numbers, so fields swapped between writing and
// reading would show up in the comparison.
ListedRoom sample() {
    ListedRoom room;
    room.name = "ABCDEF";
    room.node = "10.0.0.7:7777";
    room.lobby = "customLobby";
    room.appVersion = "1.1";
    room.playerCount = 7;
    room.maxPlayers = 10;
    room.open = true;
    room.visible = false;
    room.lobbyKeys = {"C0", "map"};
    room.properties = {{"C0", realtime::packValue(realtime::Value(3))},
                       {"map", realtime::packValue(realtime::Value(std::string("ship")))}};
    return room;
}

TEST(ListedRoomTest, ARoomComesBackAsItWasWritten) {
    ListedRoom back;
    std::string error;
    ASSERT_TRUE(decodeListedRoom(encodeListedRoom(sample()), back, error)) << error;
    EXPECT_EQ(back, sample());
}

// Rows come from a store that anyone with its address can write to: what is not a row is refused, never
// trusted, and the room read before stays as it was.
TEST(ListedRoomTest, WhatIsNotARoomIsRefused) {
    const std::string good = encodeListedRoom(sample());
    ListedRoom tooLong = sample();
    // The encoder writes values over the bounds without complaint, so these two rooms are well
    // formed and it is the decoder that has to check lengths and ranges.
    tooLong.name = std::string(200, 'x');
    ListedRoom tooMany = sample();
    tooMany.maxPlayers = 1000;
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The first rows fail as data, the last two only by their values. The row with one extra byte
    // requires the decoder to use up the whole input.
    const std::vector<Case> cases{
        {"empty", ""},
        {"not MessagePack", "\xc1\xc1"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"trailing bytes", good + "\x01"},
        {"a map, not an array", "\x80"},
        {"too few fields", "\x93\xa1x\xa1y\xa1z"},
        {"name over the bound", encodeListedRoom(tooLong)},
        {"player limit over the bound", encodeListedRoom(tooMany)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The output starts as a full room, so a decoder that clears it before failing is caught.
        ListedRoom out = sample();
        std::string error;
        EXPECT_FALSE(decodeListedRoom(test.bytes, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, sample());
    }
}

}  // namespace
}  // namespace jelly::server
