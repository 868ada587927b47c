// Property changes of any shape against a live room: the host and a member send player and room property
// changes made of the fuzzer's bytes. After each one the room must stay within its bounds, and a newcomer's
// join answer must still decode on the client's side. Each table, and the same bytes as an event's payload,
// are also read both ways the codec reads them (as values, and packed as the service keeps them), which must
// agree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "server/scripted_transport.h"
#include "server/service.h"

namespace {

using namespace jelly::realtime;
using jelly::server::ConnectionId;
using jelly::server::Service;
using jelly::server::ServiceLimits;

using jelly::server::ScriptedTransport;

// The fixed head of a message whose last field is a property table or a list of values, so that the fuzzer's
// bytes are that field.
SharedBytes withTable(const Message& empty, const std::uint8_t* table, std::size_t size) {
    Bytes bytes = encodeMessage(empty);
    // The empty table or list is the last byte of the encoding (0x80 or 0x90).
    bytes.pop_back();
    bytes.insert(bytes.end(), table, table + size);
    return std::make_shared<Bytes>(std::move(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptedTransport transport;
    const ServiceLimits limits;
    Service service(limits);
    service.addTransport(transport);
    double now = 0.0;
    const auto step = [&] {
        now += 0.05;
        service.service(now);
    };
    for (ConnectionId c = 1; c <= 3; ++c) {
        transport.open(c);
        transport.message(c, encodeShared(connectRequest("1.1", "p" + std::to_string(c))));
    }
    transport.message(1, encodeShared({MessageKind::CreateRoom,
                                       {std::string("ROOM"), std::int32_t{10}, true, true, true, true,
                                        std::vector<std::string>{"C0", "nameRoom"},
                                        Properties{{"C0", Value(1.0f)}, {"nameRoom", Value("ROOM")}},
                                        std::string("customLobby")}}));
    transport.message(2, encodeShared({MessageKind::JoinRoom, {std::string("ROOM")}}));
    step();
    // Input: chunks of [selector][length][table bytes].
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t selector = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] * 8u + (selector >> 4), size - at - 2);
        const std::uint8_t* table = data + at + 2;
        at += 2 + length;
        const ConnectionId sender = (selector & 1) != 0 ? 2 : 1;
        // The service's packed reading takes exactly what the value reading takes, and encodes it the same.
        for (const Message& empty : {Message{MessageKind::SetRoomProperties, {Properties{}}},
                                     Message{MessageKind::RaiseEvent, {std::int32_t{1}, ValueArray{}}}}) {
            const SharedBytes request = withTable(empty, table, length);
            Message asValues;
            Message packed;
            std::string error;
            const bool values =
                decodeMessage(request->data(), request->size(), Direction::ToService, asValues, error);
            const bool kept = decodeMessage(request->data(), request->size(), Direction::ToService,
                                            PropertyForm::Packed, packed, error);
            if (values != kept || (values && encodeMessage(asValues) != encodeMessage(packed)))
                __builtin_trap();
        }
        const std::int32_t actor = sender == 1 ? 1 : 2;
        if ((selector & 2) != 0) {
            transport.message(sender,
                              withTable({MessageKind::SetRoomProperties, {Properties{}}}, table, length));
        } else {
            transport.message(
                sender, withTable({MessageKind::SetPlayerProperties, {actor, Properties{}}}, table, length));
        }
        step();
        const std::uint64_t bound = limits.maxRoomBytes + 3 * limits.maxPlayerBytes;
        if (service.counters().storedBytes > bound) __builtin_trap();
        // A newcomer joins and must be able to read what it is told; then it leaves again.
        transport.watched = 3;
        transport.watchedBytes.clear();
        transport.message(3, encodeShared({MessageKind::JoinRoom, {std::string("ROOM")}}));
        step();
        bool joined = false;
        for (const auto& bytes : transport.watchedBytes) {
            Message m;
            std::string error;
            if (!decodeMessage(bytes->data(), bytes->size(), Direction::ToClient, m, error)) __builtin_trap();
            joined = joined || m.kind == MessageKind::JoinedRoom;
        }
        if (!joined) __builtin_trap();
        transport.message(3, encodeShared({MessageKind::LeaveRoom, {false}}));
        step();
    }
    return 0;
}
