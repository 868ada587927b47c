#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "protocol/event_code.h"
#include "protocol/event_codes.h"
#include "protocol/player_keys.h"
#include "protocol/remote_calls.h"
#include "protocol/room_keys.h"

namespace jelly::protocol {
namespace {

using realtime::Value;
using realtime::ValueArray;

TEST(EventCodes, EveryCodeAppearsOnceAndTwentySixReadsAsReload) {
    std::set<int> codes;
    for (const auto& e : eventCodes()) EXPECT_TRUE(codes.insert(e.code).second) << e.name;
    EXPECT_EQ(findEventCode(26)->name, "RELOAD");
    EXPECT_EQ(EventCode::kMeetingComplete, EventCode::kReload);
    // 1 and 4 are other constants' values and never travel.
    EXPECT_EQ(findEventCode(1), nullptr);
    EXPECT_EQ(findEventCode(4), nullptr);
    EXPECT_EQ(findEventCode(200), nullptr);
}

TEST(EventCodes, PayloadKindsAreChecked) {
    struct Case {
        std::uint8_t code;
        ValueArray payload;
        bool ok;
    };
    const Case cases[] = {
        {EventCode::kStartMatch, {}, true},
        {EventCode::kStartMatch, {Value(std::int32_t{0})}, false},
        {EventCode::kKill, {Value(std::int32_t{11}), Value(std::int32_t{12})}, true},
        {EventCode::kKill, {Value(std::int32_t{11}), Value(12.0f)}, false},
        {EventCode::kDeserterTravel,
         {Value(std::int32_t{11}), Value(true), Value(std::int32_t{1}), Value(std::int32_t{2})},
         true},
        {EventCode::kDeserterTravel,
         {Value(std::int32_t{11}), Value(std::int32_t{1}), Value(std::int32_t{1}), Value(std::int32_t{2})},
         false},
        {EventCode::kRoundLost, {Value(false)}, true},
        {EventCode::kCallMeeting,
         {Value(std::int32_t{-1}), Value(std::int32_t{2}), Value(std::int32_t{-1})},
         true},
        {4, {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(payloadMatches(c.code, c.payload), c.ok) << int(c.code);
}

TEST(RoomSettings, DefaultsLieOnTheirRangeAndStep) {
    std::set<std::string_view> keys;
    for (const auto& s : kRoomSettings) {
        EXPECT_TRUE(keys.insert(s.key).second) << s.key;
        EXPECT_GE(s.defaultValue, s.min) << s.key;
        EXPECT_LE(s.defaultValue, s.max) << s.key;
        // The default must be a whole number of steps above the minimum: with min 10 and step 5,
        // 25 gives 3 and passes, while 27 gives 3.4 and fails. The float comparison tolerates the
        // rounding of steps such as 0.1.
        const float steps = (s.defaultValue - s.min) / s.step;
        EXPECT_FLOAT_EQ(steps, std::round(steps)) << s.key;
    }
    // A mirror name is not a key in its own right; it is reached only through its setting.
    EXPECT_EQ(findRoomSetting("C0"), nullptr);
    EXPECT_EQ(findRoomSetting("deserters")->mirror, "C0");
    EXPECT_EQ(findRoomSetting("penalizacion")->mirror, "C1");
    EXPECT_EQ(findRoomSetting("enabledet")->mirror, "C2");
}

TEST(PlayerKeys, ValuesOutsideTheirRangeAreRefused) {
    // The accepted values need not be one unbroken range: 99 passes although 13 does not.
    EXPECT_TRUE(isValidPlayerValue("MyHead", 99));
    EXPECT_FALSE(isValidPlayerValue("MyHead", 13));
    EXPECT_TRUE(isValidPlayerValue("MyHat", 0));
    EXPECT_FALSE(isValidPlayerValue("MyColor", 0));
    EXPECT_TRUE(isValidPlayerValue("ViewID", -1));
    EXPECT_FALSE(isValidPlayerValue("MyRole", 3));
    EXPECT_FALSE(isValidPlayerValue("Unknown", 1));
}

TEST(RemoteCalls, NamesAreUnique) {
    std::set<std::string_view> names;
    for (const auto& c : kRemoteCalls) EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_EQ(findRemoteCall("callVotationPublish")->viewId, ViewIds::VotingScreen);
    EXPECT_EQ(findRemoteCall("nope"), nullptr);
}

}  // namespace
}  // namespace jelly::protocol
