#include "protocol/payload_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/call_payloads.h"
#include "protocol/event_codes.h"
#include "protocol/event_payloads.h"
#include "protocol/remote_calls.h"

namespace jelly::protocol {
namespace {

using realtime::IntMap;
using realtime::Value;
using realtime::ValueArray;

using EventStructs =
    std::tuple<StartMatch, Shoot, CallMeeting, RoundWon, RoundLost, TaskStepDone, ReportBody, DeserterTravel,
               OpenSecretDoor, CloseDoor, SabotageElectricity, SabotageTeleport, RepairElectricity,
               RepairTeleport, TeleportLoss, ScannedDeserter, ScannedInnocent, Reload, ResetStart, Kill>;
using CallStructs =
    std::tuple<ChatLine, TaskListRequest, TaskListDrawn, StepTotal, RoomStepTotal, StepReport, StepRefused,
               StepCounted, StepCompleted, PutBack, WinByProgressBar, LoseByProgressBar, WatchingCameras,
               CastVote, RevealVotes, NoEjection, ShowEjection, RoleTold, RoleCountsTold, ScanAsked,
               ScanVerdictTold, AvatarAppeared, ReadyChanged>;

template <class Tuple, class F>
void forEachType(F&& f) {
    std::apply([&](auto... message) { (f(message), ...); }, Tuple{});
}

// One message as a sender fills it and the values it must travel as: this pins the wire that other clients
// already understand.
struct WireCase {
    std::string what;
    ValueArray encoded;
    ValueArray wire;
    // Encodes what the wire decodes to, or nothing when it does not decode.
    std::function<std::optional<ValueArray>(const ValueArray&)> roundTrip;
    // For an event, the code its row is found under.
    std::optional<std::uint8_t> code;
    std::string_view callName;
};

template <class Message>
WireCase wire(const Message& message, ValueArray expected) {
    WireCase c;
    if constexpr (requires { Message::code; }) {
        c.code = Message::code;
        c.what = std::string(findEventCode(Message::code)->name);
    } else {
        c.callName = Message::name;
        c.what = std::string(Message::name);
    }
    c.encoded = encodePayload(message);
    c.wire = std::move(expected);
    c.roundTrip = [](const ValueArray& w) -> std::optional<ValueArray> {
        const auto decoded = decodePayload<Message>(w);
        if (!decoded) return std::nullopt;
        return encodePayload(*decoded);
    };
    return c;
}

TEST(PayloadCodec, EveryMessageTravelsInItsWireOrderAndComesBackTheSame) {
    const std::int32_t a = 11, b = 12;
    const std::vector<WireCase> cases = {
        wire(StartMatch{}, {}),
        wire(Shoot{a, 1}, {Value(a), Value(1)}),
        wire(CallMeeting{-1, 3, 4}, {Value(-1), Value(3), Value(4)}),
        wire(RoundWon{0}, {Value(0)}),
        wire(RoundLost{false}, {Value(false)}),
        wire(TaskStepDone{}, {}),
        wire(ReportBody{3, 4}, {Value(3), Value(4)}),
        wire(DeserterTravel{a, true, 2, 5}, {Value(a), Value(true), Value(2), Value(5)}),
        wire(OpenSecretDoor{0}, {Value(0)}),
        wire(CloseDoor{7}, {Value(7)}),
        wire(SabotageElectricity{}, {}),
        wire(SabotageTeleport{}, {}),
        wire(RepairElectricity{}, {}),
        wire(RepairTeleport{}, {}),
        wire(TeleportLoss{}, {}),
        wire(ScannedDeserter{3}, {Value(3)}),
        wire(ScannedInnocent{4}, {Value(4)}),
        wire(Reload{}, {}),
        wire(ResetStart{}, {}),
        wire(Kill{a, b}, {Value(a), Value(b)}),
        wire(ChatLine{3, "hola", false}, {Value(3), Value("hola"), Value(false)}),
        wire(StepTotal{23, 3}, {Value(23), Value(3)}),
        wire(RoomStepTotal{200}, {Value(200)}),
        wire(StepCounted{}, {}),
        wire(TaskListRequest{}, {}),
        wire(TaskListDrawn{IntMap{{2, 3}, {6, 4}}}, {Value(IntMap{{2, 3}, {6, 4}})}),
        wire(StepReport{6, 4}, {Value(6), Value(4)}),
        wire(StepRefused{1, 3}, {Value(1), Value(3)}),
        wire(StepCompleted{a, 2}, {Value(a), Value(2)}),
        wire(PutBack{-150, 2025}, {Value(-150), Value(2025)}),
        wire(WinByProgressBar{}, {}),
        wire(LoseByProgressBar{}, {}),
        wire(WatchingCameras{true}, {Value(true)}),
        wire(CastVote{a, -1}, {Value(a), Value(-1)}),
        wire(RevealVotes{IntMap{{a, 2}, {b, 1}}}, {Value(IntMap{{a, 2}, {b, 1}})}),
        wire(NoEjection{}, {}),
        wire(ShowEjection{a, 3, a, 2, true}, {Value(a), Value(3), Value(a), Value(2), Value(true)}),
        wire(RoleTold{3, 2}, {Value(3), Value(2)}),
        wire(RoleCountsTold{2, 1, 7}, {Value(2), Value(1), Value(7)}),
        wire(ScanAsked{4}, {Value(4)}),
        wire(ScanVerdictTold{4, true}, {Value(4), Value(true)}),
        wire(AvatarAppeared{}, {}),
        wire(ReadyChanged{3, true}, {Value(3), Value(true)}),
    };
    std::set<std::string> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        covered.insert(c.what);
        EXPECT_EQ(c.encoded, c.wire);
        EXPECT_EQ(c.roundTrip(c.wire), std::optional<ValueArray>(c.wire));
        if (c.code) {
            EXPECT_TRUE(payloadMatches(*c.code, c.wire)) << "the event table agrees with the struct";
        } else {
            EXPECT_EQ(findRemoteCall(c.callName)->argumentCount, c.wire.size());
        }
    }
    EXPECT_EQ(covered.size(), std::tuple_size_v<EventStructs> + std::tuple_size_v<CallStructs>)
        << "every message struct has a case";
}

TEST(PayloadCodec, APayloadOfTheWrongShapeKindOrBoundsDoesNotDecode) {
    struct Case {
        const char* what;
        bool decodes;
    };
    const Case cases[] = {
        {"a shot of an unknown bullet", decodePayload<Shoot>({Value(11), Value(2)}).has_value()},
        {"a shot of a negative bullet", decodePayload<Shoot>({Value(11), Value(-1)}).has_value()},
        {"a short shot", decodePayload<Shoot>({Value(11)}).has_value()},
        {"a long shot", decodePayload<Shoot>({Value(11), Value(0), Value(0)}).has_value()},
        {"a float for an avatar id", decodePayload<Kill>({Value(1.5f), Value(12)}).has_value()},
        {"a byte for an avatar id", decodePayload<Kill>({Value(realtime::Byte{1}), Value(12)}).has_value()},
        {"a role past the last", decodePayload<RoleTold>({Value(11), Value(3)}).has_value()},
        {"an int for the leaving flag",
         decodePayload<DeserterTravel>({Value(11), Value(1), Value(2), Value(5)}).has_value()},
        {"a payload for an empty event", decodePayload<StartMatch>({Value(0)}).has_value()},
        {"more steps than a player gets", decodePayload<StepTotal>({Value(24), Value(3)}).has_value()},
        {"a negative step total", decodePayload<StepTotal>({Value(-1), Value(3)}).has_value()},
        {"a step of a task past the last", decodePayload<StepReport>({Value(9), Value(1)}).has_value()},
        {"a step of station 0", decodePayload<StepReport>({Value(2), Value(0)}).has_value()},
        {"a list of task names", decodePayload<TaskListDrawn>({Value("Cables")}).has_value()},
        {"a number for a chat line", decodePayload<ChatLine>({Value(3), Value(3), Value(true)}).has_value()},
        {"a list for the vote counts", decodePayload<RevealVotes>({Value(ValueArray{})}).has_value()},
        {"an int for the ejection's first flag",
         decodePayload<ShowEjection>({Value(1), Value(2), Value(1), Value(0), Value(0)}).has_value()},
        {"a negative role count", decodePayload<RoleCountsTold>({Value(-1), Value(1), Value(7)}).has_value()},
        {"a string for the ready flag", decodePayload<ReadyChanged>({Value(3), Value("ready")}).has_value()},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.decodes) << c.what;
    EXPECT_TRUE(decodePayload<Shoot>({Value(11), Value(1)}).has_value()) << "the fake bullet is a bullet";
    EXPECT_TRUE(decodePayload<RoleTold>({Value(11), Value(0)}).has_value()) << "the deserter is a role";
}

// Which kinds a row's authority needs at the value it names.
bool namesAnInt(Authority authority) {
    return authority == Authority::SenderOwnsAvatar || authority == Authority::SenderOwnsAvatarWithRole ||
           authority == Authority::SenderIsPlayer;
}

TEST(MessageTables, EveryStructHasItsOwnRowAndEveryRuleNamesAnInt) {
    std::set<int> codes;
    forEachType<EventStructs>([&]<class Event>(Event) {
        const auto* row = findEventCode(Event::code);
        ASSERT_NE(row, nullptr) << int(Event::code);
        EXPECT_TRUE(codes.insert(Event::code).second) << row->name << " has one struct";
        EXPECT_EQ(row->payloadSize, payloadSize<Event>()) << row->name;
        if (namesAnInt(row->authority)) {
            ASSERT_LT(row->avatarAt, row->payloadSize) << row->name;
            EXPECT_EQ(row->payload[row->avatarAt], realtime::ValueType::Int) << row->name;
        }
    });
    // A code this client sends must have a struct to send it with.
    for (const auto& row : eventCodes()) {
        if (row.sent) {
            EXPECT_TRUE(codes.count(row.code)) << row.name;
        }
    }

    std::set<std::string_view> names;
    forEachType<CallStructs>([&]<class Call>(Call) {
        const auto& row = remoteCallOf<Call>();
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(row.argumentCount, payloadSize<Call>()) << row.name;
        if (namesAnInt(row.authority)) {
            ASSERT_LT(row.playerAt, row.argumentCount) << row.name;
            EXPECT_EQ(payloadKinds<Call>()[row.playerAt], realtime::ValueType::Int) << row.name;
        }
    });
    EXPECT_EQ(names.size(), kRemoteCalls.size()) << "every call row has its struct";
}

}  // namespace
}  // namespace jelly::protocol
