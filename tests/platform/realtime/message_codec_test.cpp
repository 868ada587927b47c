#include "platform/realtime/message_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace jelly::realtime {
namespace {

// Takes ints so that a case can mix hex bytes with characters such as 'a'; each entry is cut to
// one byte.
Bytes bytes(std::initializer_list<int> list) {
    Bytes out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

TEST(ValueCodec, EveryKindComesBackWithItsType) {
    // Covers the two ends of the 32-bit range, the empty string, negative numbers, and an array
    // that mixes types and holds another array.
    const std::vector<Value> cases = {
        Value(),
        Value(true),
        Value(false),
        Value(Byte{200}),
        Value(std::int32_t{1}),
        Value(std::numeric_limits<std::int32_t>::min()),
        Value(std::numeric_limits<std::int32_t>::max()),
        Value(1.0f),
        Value(-0.75f),
        Value("hello"),
        Value(""),
        Value(IntMap{{1, -1}, {7, 3}}),
        Value(ValueArray{Value(1), Value(1.0f), Value(Byte{1}), Value("x"), Value(ValueArray{Value(true)})}),
    };
    for (const Value& v : cases) {
        const Bytes encoded = encodeValue(v);
        Value back;
        std::string error;
        ASSERT_TRUE(decodeValue(encoded.data(), encoded.size(), back, error))
            << v.toString() << ": " << error;
        EXPECT_EQ(back, v) << v.toString() << " came back as " << back.toString();
        // The type is checked apart from equality, so a change that made values of different types
        // compare equal would still be caught here.
        EXPECT_EQ(back.type(), v.type());
    }
}

TEST(ValueCodec, IntOneIsNotFloatOne) {
    EXPECT_NE(Value(std::int32_t{1}), Value(1.0f));
    EXPECT_NE(Value(std::int32_t{1}), Value(Byte{1}));
    // number() sets the type aside: the int and the float both give 1, although the values
    // themselves are unequal.
    EXPECT_EQ(*Value(std::int32_t{1}).number(), *Value(1.0f).number());
}

TEST(ValueCodec, RefusesWhatTheGameNeverSends) {
    struct Case {
        const char* what;
        Bytes input;
    };
    // An input must hold exactly one whole value. In the trailing bytes case the 1 is complete in
    // itself, and the leftover 2 alone is reason to refuse. The huge array header comes with no
    // elements behind it, so the announced size cannot be met.
    const std::vector<Case> cases = {
        {"64-bit float", bytes({0xcb, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0})},
        {"int above 32 bits", bytes({0xcf, 0, 0, 0, 1, 0, 0, 0, 0})},
        {"int below 32 bits", bytes({0xd3, 0xff, 0xff, 0xff, 0xfe, 0, 0, 0, 0})},
        {"binary", bytes({0xc4, 1, 0})},
        {"unknown extension", bytes({0xd4, 9, 0})},
        {"map with string key", bytes({0x81, 0xa1, 'a', 1})},
        {"truncated array", bytes({0x92, 1})},
        {"trailing bytes", bytes({1, 2})},
        {"empty", bytes({})},
        {"reserved byte", bytes({0xc1})},
        {"nested too deep", bytes({0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91,
                                   0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 1})},
        {"huge array header", bytes({0xdd, 0xff, 0xff, 0xff, 0xff})},
    };
    for (const Case& c : cases) {
        Value out;
        std::string error;
        EXPECT_FALSE(decodeValue(c.input.data(), c.input.size(), out, error)) << c.what;
        // A refusal must come with a reason, since callers have nothing but this text to tell one
        // failure from another.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(MessageCodec, RoundTripsEveryFieldType) {
    Message m;
    m.kind = MessageKind::JoinedRoom;
    m.fields = {std::string("ABCDEF"),
                true,
                std::int32_t{3},
                std::int32_t{1},
                std::int32_t{10},
                false,
                true,
                true,
                std::vector<std::string>{"C0", "C3"},
                Properties{{"C0", Value(1.0f)}, {"Mision_Quick", Value(3)}},
                std::vector<PlayerInfo>{{1, "ann", false, {{"MyColor", Value(4)}}, "0f3a9c"},
                                        {3, "bob", true, {}, ""}},
                std::int32_t{2},
                std::string("Game"),
                std::int32_t{12500},
                std::int32_t{7}};
    const Bytes encoded = encodeMessage(m);
    Message back;
    std::string error;
    ASSERT_TRUE(decodeMessage(encoded.data(), encoded.size(), Direction::ToClient, back, error)) << error;
    EXPECT_EQ(back.kind, m.kind);
    EXPECT_EQ(back.fields, m.fields);
}

// A client too old to send the protocol version or a token still decodes: the service reads 0 and "" and
// refuses it itself, rather than the codec dropping it unanswered.
TEST(MessageCodec, OptionalTrailingFieldsLeftOutReadAsTheirDefaults) {
    struct Case {
        const char* what;
        Message message;
        std::vector<Field> read;
    };
    const std::vector<Case> cases = {
        {"connect of an old client",
         {MessageKind::Connect, {std::string("1.1"), std::string("a")}},
         {std::string("1.1"), std::string("a"), std::int32_t{0}, std::string()}},
        {"connect without a token",
         {MessageKind::Connect, {std::string("1.1"), std::string("a"), std::int32_t{7}}},
         {std::string("1.1"), std::string("a"), std::int32_t{7}, std::string()}},
        {"removal without a bar", {MessageKind::RemovePlayer, {std::int32_t{3}}}, {std::int32_t{3}, false}},
    };
    for (const Case& c : cases) {
        const Bytes encoded = encodeMessage(c.message);
        Message out;
        std::string error;
        ASSERT_TRUE(decodeMessage(encoded.data(), encoded.size(), Direction::ToService, out, error))
            << c.what << ": " << error;
        EXPECT_EQ(out.fields, c.read) << c.what;
    }
}

TEST(MessageCodec, RefusesWrongShapes) {
    struct Case {
        const char* what;
        Message message;
        Direction side;
    };
    const std::vector<Case> cases = {
        {"client kind sent to a client",
         {MessageKind::Connect, {std::string("1.1"), std::string("a")}},
         Direction::ToClient},
        {"service kind sent to the service", {MessageKind::Connected, {}}, Direction::ToService},
        {"missing field", {MessageKind::Connect, {std::string("1.1")}}, Direction::ToService},
        {"field past the optional ones",
         {MessageKind::Connect,
          {std::string("1.1"), std::string("a"), std::int32_t{1}, std::string("t"), std::string("x")}},
         Direction::ToService},
        {"optional field of the wrong type",
         {MessageKind::Connect, {std::string("1.1"), std::string("a"), std::string("1")}},
         Direction::ToService},
        {"token too long",
         {MessageKind::Connect,
          {std::string("1.1"), std::string("a"), std::int32_t{1}, std::string(65, 't')}},
         Direction::ToService},
        {"extra field", {MessageKind::JoinRoom, {std::string("A"), std::string("B")}}, Direction::ToService},
        {"wrong type", {MessageKind::JoinRoom, {std::int32_t{5}}}, Direction::ToService},
        {"event code out of range",
         {MessageKind::RaiseEvent, {std::int32_t{256}, ValueArray{}}},
         Direction::ToService},
        {"negative object id", {MessageKind::DestroyObject, {std::int32_t{-4}}}, Direction::ToService},
        {"call target out of range",
         {MessageKind::CallMethod, {std::int32_t{1}, std::string("SendChat"), std::int32_t{4}, ValueArray{}}},
         Direction::ToService},
        {"name too long", {MessageKind::JoinRoom, {std::string(65, 'A')}}, Direction::ToService},
        {"redirect sent to the service",
         {MessageKind::Redirect, {std::string("127.0.0.1:7777"), std::string("A")}},
         Direction::ToService},
        {"redirect without its room",
         {MessageKind::Redirect, {std::string("127.0.0.1:7777")}},
         Direction::ToClient},
        {"redirect address too long",
         {MessageKind::Redirect, {std::string(257, 'h'), std::string("A")}},
         Direction::ToClient},
        {"state with int for float",
         {MessageKind::State,
          {std::int32_t{10}, std::int32_t{1}, std::int32_t{0}, 0.0f, std::int32_t{0}, 1.0f, 0.0f}},
         Direction::ToService},
    };
    for (const Case& c : cases) {
        const Bytes encoded = encodeMessage(c.message);
        Message out;
        std::string error;
        EXPECT_FALSE(decodeMessage(encoded.data(), encoded.size(), c.side, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    const Bytes unknownKind = bytes({0x91, 0xcc, 250});
    Message out;
    std::string error;
    EXPECT_FALSE(decodeMessage(unknownKind.data(), unknownKind.size(), Direction::ToService, out, error));
    EXPECT_NE(error.find("unknown message kind"), std::string::npos) << error;
}

}  // namespace
}  // namespace jelly::realtime
