#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/realtime/transport.h"

namespace jelly::realtime {

// Every message between a client and the service. The table in message_kind.cpp describes each once.
enum class MessageKind : std::uint8_t {
    // Client to service.
    Connect,
    SetNickname,
    JoinLobby,
    GetRoomList,
    CreateRoom,
    JoinRoom,
    JoinRandomRoom,
    LeaveRoom,
    SetPlayerProperties,
    SetRoomProperties,
    SetRoomOpen,
    SetRoomVisible,
    RaiseEvent,
    CallMethod,
    ClearKeptCalls,
    CreateObject,
    DestroyObject,
    DestroyAllObjects,
    RemovePlayer,
    LoadScene,
    // Both ways: the owner's object state, relayed unchanged.
    State,
    // Service to client.
    Connected,
    JoinedLobby,
    RoomList,
    CreateRoomFailed,
    JoinRoomFailed,
    JoinRandomFailed,
    JoinedRoom,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    HostSwitched,
    RoomPropertiesChanged,
    PlayerPropertiesChanged,
    RoomStateChanged,
    Event,
    MethodCalled,
    ObjectCreated,
    ObjectDestroyed,
    AllObjectsDestroyed,
    SceneLoad,
    RequestRefused,
    StateBeat,
    // Client to service, added after the others so that their wire numbers stay: a remote call to a list of
    // members only.
    CallMethodTo,
    // Added for clusters of service nodes. Service to client: the room asked for is served by another node;
    // connect there and ask again. Client to service: this client follows such redirects (an old client never
    // says so and is answered with a plain failure instead).
    Redirect,
    FollowRedirects,
    // Added for the room's referee. Client to service, from a connection the service trusts: join this room
    // as
    // its referee. Service to client: the room's referee is now this actor (0: none).
    JoinAsReferee,
    RefereeJoined,
    // Client to service, added last for the same reason: an event to a list of members only (the referee).
    RaiseEventTo,
};

inline constexpr std::size_t kMessageKindCount = static_cast<std::size_t>(MessageKind::RaiseEventTo) + 1;

// Who may send a kind.
enum class Direction : std::uint8_t { ToService, ToClient, Both };

// The shape of one field; the order matches the alternatives of Field (message.h).
enum class FieldType : std::uint8_t { Int, Float, Bool, Str, Props, Values, StrList, Rooms, Players, None };

// One field of a message: its type, its name for logs and the range a decoded value must lie in
// (for Int the value itself, for strings and lists their length).
struct FieldSpec {
    FieldType type = FieldType::None;
    std::string_view name;
    std::int64_t min = 0;
    std::int64_t max = 0;
    // A trailing field that older senders leave out; it then reads as 0, false or "" (Int, Bool, Str only).
    bool optional = false;
};

inline constexpr std::size_t kMaxFields = 15;

// One row of the message table.
struct MessageSpec {
    MessageKind kind;
    std::string_view name;
    Direction direction;
    Channel channel;
    std::array<FieldSpec, kMaxFields> fields;

    // Number of fields before the first unused slot.
    constexpr std::size_t fieldCount() const {
        std::size_t n = 0;
        while (n < kMaxFields && fields[n].type != FieldType::None) ++n;
        return n;
    }
    // Number of fields a sender must give: those before the first optional one.
    constexpr std::size_t requiredFieldCount() const {
        std::size_t n = 0;
        while (n < kMaxFields && fields[n].type != FieldType::None && !fields[n].optional) ++n;
        return n;
    }
};

// The row of a kind.
const MessageSpec& messageSpec(MessageKind kind);
// The kind with this wire number, if there is one.
std::optional<MessageKind> messageKindFromWire(std::int64_t wire);
// Name of a kind for logs ("CreateRoom").
std::string_view messageKindName(MessageKind kind);

// Limits shared by the codec, the client and the service.
inline constexpr std::int32_t kMaxNameLength = 64;
inline constexpr std::int32_t kMaxTextLength = 4096;
inline constexpr std::int32_t kMaxListLength = 4096;
inline constexpr std::int32_t kMaxSceneObjectId = 9;
inline constexpr std::int32_t kObjectIdsPerActor = 1000;
inline constexpr std::int32_t kMaxActor = std::numeric_limits<std::int32_t>::max() / kObjectIdsPerActor - 1;
// The cause of a LeftRoom that answers the client's own LeaveRoom; any other cause is a removal.
inline constexpr std::string_view kLeaveRequested = "LeaveRequest";
// The cause of a LeftRoom when the room's host took the member out.
inline constexpr std::string_view kRemovedByHost = "RemovedByHost";
// The actor number of a room's referee: above every player's, so that players keep 1, 2, 3, ... as they join.
inline constexpr std::int32_t kRefereeActor = kMaxActor;
// The version of this message table that a client sends in Connect; the service refuses any other (a client
// too old to send one says 0).
inline constexpr std::int32_t kProtocolVersion = 1;
// Longest connection token and public player id on the wire.
inline constexpr std::int32_t kMaxTokenLength = 64;

}  // namespace jelly::realtime
