#include "platform/realtime/message_kind.h"

#include <limits>

#include "platform/realtime/state_beat.h"

namespace jelly::realtime {
namespace {

// The limits are 64-bit so that a decoded integer can be compared before it is narrowed:
// 2147483648 is seen as one above the maximum instead of wrapping to a negative number.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Without explicit limits a field takes the whole 32-bit range, so animationFlags may be negative.
constexpr FieldSpec i32(std::string_view name, std::int64_t min = kIntMin, std::int64_t max = kIntMax) {
    return {FieldType::Int, name, min, max};
}
// The two zeros are not a range: FieldSpec gives min and max a meaning for ints, strings and
// lists, not for floats or bools.
constexpr FieldSpec f32(std::string_view name) {
    return {FieldType::Float, name, 0, 0};
}
constexpr FieldSpec flag(std::string_view name) {
    return {FieldType::Bool, name, 0, 0};
}
// The limits apply to the length, and the minimum of 0 lets an empty string through. A field that
// needs longer text passes its own limit, as "filter" does with kMaxTextLength.
constexpr FieldSpec str(std::string_view name, std::int64_t maxLength = kMaxNameLength) {
    return {FieldType::Str, name, 0, maxLength};
}
// The limit counts entries of the table, not bytes.
constexpr FieldSpec props(std::string_view name) {
    return {FieldType::Props, name, 0, kMaxListLength};
}
constexpr FieldSpec values(std::string_view name) {
    return {FieldType::Values, name, 0, kMaxListLength};
}
// At most 64 strings. A spec has room for one range, so the length of each single string cannot be
// expressed here.
constexpr FieldSpec strList(std::string_view name) {
    return {FieldType::StrList, name, 0, 64};
}
constexpr FieldSpec rooms(std::string_view name) {
    return {FieldType::Rooms, name, 0, kMaxListLength};
}
// One shape serves both the full member list in JoinedRoom and the newcomer in PlayerEntered, so
// the range alone does not demand exactly one player in the latter.
constexpr FieldSpec players(std::string_view name) {
    return {FieldType::Players, name, 0, 1024};
}

// A trailing field that older senders leave out.
constexpr FieldSpec optional(FieldSpec field) {
    field.optional = true;
    return field;
}
constexpr FieldSpec token(std::string_view name) {
    return str(name, kMaxTokenLength);
}

// Zero is accepted. The upper limit leaves room for a block of object ids per actor within 32
// bits: kMaxActor is 2147483647 / 1000 - 1 = 2147482, and 2147482 * 1000 + 999 = 2147482999 still
// fits.
constexpr FieldSpec actor(std::string_view name) {
    return i32(name, 0, kMaxActor);
}
// Ids start at 1, so 0 is refused wherever a message names an object.
constexpr FieldSpec objectId(std::string_view name) {
    return i32(name, 1, kIntMax);
}
// The range fits one unsigned byte; 0 is let through.
constexpr FieldSpec playerLimit(std::string_view name) {
    return i32(name, 0, 255);
}
constexpr FieldSpec errorCode(std::string_view name) {
    return i32(name, 0, 65535);
}

// Short names for the common cases. State is the one row open to both directions, and State and
// StateBeat are the two that leave the reliable channel.
constexpr Direction kUp = Direction::ToService;
constexpr Direction kDown = Direction::ToClient;
constexpr Channel kReliable = Channel::Reliable;

// The wire form of every message is an array: the kind's number, then the fields in this order.
constexpr std::array<MessageSpec, kMessageKindCount> kMessages{{
    // The token is the one an earlier Connected gave this client, presented to keep its public id.
    {MessageKind::Connect,
     "Connect",
     kUp,
     kReliable,
     {str("appVersion"), str("nickname"), optional(i32("protocolVersion", 0, kIntMax)),
      optional(token("token"))}},
    {MessageKind::SetNickname, "SetNickname", kUp, kReliable, {str("nickname")}},
    {MessageKind::JoinLobby, "JoinLobby", kUp, kReliable, {str("lobby")}},
    {MessageKind::GetRoomList, "GetRoomList", kUp, kReliable, {str("lobby"), str("filter", kMaxTextLength)}},
    {MessageKind::CreateRoom,
     "CreateRoom",
     kUp,
     kReliable,
     {str("name"), playerLimit("maxPlayers"), flag("open"), flag("visible"), flag("keepInactive"),
      flag("publishToAll"), strList("lobbyKeys"), props("properties"), str("lobby")}},
    {MessageKind::JoinRoom, "JoinRoom", kUp, kReliable, {str("name")}},
    {MessageKind::JoinRandomRoom,
     "JoinRandomRoom",
     kUp,
     kReliable,
     {str("lobby"), props("expected"), playerLimit("maxPlayers")}},
    {MessageKind::LeaveRoom, "LeaveRoom", kUp, kReliable, {flag("becomeInactive")}},
    {MessageKind::SetPlayerProperties,
     "SetPlayerProperties",
     kUp,
     kReliable,
     {actor("actor"), props("properties")}},
    {MessageKind::SetRoomProperties, "SetRoomProperties", kUp, kReliable, {props("properties")}},
    {MessageKind::SetRoomOpen, "SetRoomOpen", kUp, kReliable, {flag("open")}},
    {MessageKind::SetRoomVisible, "SetRoomVisible", kUp, kReliable, {flag("visible")}},
    {MessageKind::RaiseEvent, "RaiseEvent", kUp, kReliable, {i32("code", 0, 255), values("payload")}},
    {MessageKind::CallMethod,
     "CallMethod",
     kUp,
     kReliable,
     {objectId("objectId"), str("method"), i32("target", 0, 3), values("args")}},
    {MessageKind::ClearKeptCalls, "ClearKeptCalls", kUp, kReliable, {objectId("objectId")}},
    {MessageKind::CreateObject,
     "CreateObject",
     kUp,
     kReliable,
     {objectId("objectId"), str("template"), values("data")}},
    {MessageKind::DestroyObject, "DestroyObject", kUp, kReliable, {objectId("objectId")}},
    {MessageKind::DestroyAllObjects, "DestroyAllObjects", kUp, kReliable, {}},
    // With `bar` the player's token and address may not join the room again while it exists.
    {MessageKind::RemovePlayer, "RemovePlayer", kUp, kReliable, {actor("actor"), optional(flag("bar"))}},
    {MessageKind::LoadScene, "LoadScene", kUp, kReliable, {i32("index", -1, 10000), str("name")}},
    {MessageKind::State,
     "State",
     Direction::Both,
     Channel::UnreliableSequenced,
     {objectId("objectId"), i32("sequence", 0, kIntMax), f32("x"), f32("y"), i32("animationFlags"),
      f32("facing"), f32("aim")}},
    // The connection's secret token (to present when connecting again) and the player's public id.
    {MessageKind::Connected,
     "Connected",
     kDown,
     kReliable,
     {optional(token("token")), optional(token("playerId"))}},
    {MessageKind::JoinedLobby, "JoinedLobby", kDown, kReliable, {str("lobby")}},
    {MessageKind::RoomList, "RoomList", kDown, kReliable, {rooms("rooms")}},
    {MessageKind::CreateRoomFailed,
     "CreateRoomFailed",
     kDown,
     kReliable,
     {errorCode("code"), str("message", kMaxTextLength)}},
    {MessageKind::JoinRoomFailed,
     "JoinRoomFailed",
     kDown,
     kReliable,
     {errorCode("code"), str("message", kMaxTextLength)}},
    {MessageKind::JoinRandomFailed,
     "JoinRandomFailed",
     kDown,
     kReliable,
     {errorCode("code"), str("message", kMaxTextLength)}},
    {MessageKind::JoinedRoom,
     "JoinedRoom",
     kDown,
     kReliable,
     {str("name"), flag("created"), actor("actor"), actor("host"), playerLimit("maxPlayers"), flag("open"),
      flag("visible"), flag("publishToAll"), strList("lobbyKeys"), props("properties"), players("players"),
      i32("sceneIndex", -1, 10000), str("sceneName"), i32("stateBeatIn", 0, kStateBeatMicros),
      actor("referee")}},
    {MessageKind::LeftRoom, "LeftRoom", kDown, kReliable, {str("cause")}},
    {MessageKind::PlayerEntered, "PlayerEntered", kDown, kReliable, {players("player")}},
    {MessageKind::PlayerLeft, "PlayerLeft", kDown, kReliable, {actor("actor"), flag("inactive")}},
    {MessageKind::HostSwitched, "HostSwitched", kDown, kReliable, {actor("actor")}},
    {MessageKind::RoomPropertiesChanged,
     "RoomPropertiesChanged",
     kDown,
     kReliable,
     {actor("sender"), props("properties")}},
    {MessageKind::PlayerPropertiesChanged,
     "PlayerPropertiesChanged",
     kDown,
     kReliable,
     {actor("actor"), actor("sender"), props("properties")}},
    {MessageKind::RoomStateChanged, "RoomStateChanged", kDown, kReliable, {flag("open"), flag("visible")}},
    {MessageKind::Event,
     "Event",
     kDown,
     kReliable,
     {i32("code", 0, 255), actor("sender"), values("payload")}},
    {MessageKind::MethodCalled,
     "MethodCalled",
     kDown,
     kReliable,
     {objectId("objectId"), str("method"), actor("sender"), values("args")}},
    {MessageKind::ObjectCreated,
     "ObjectCreated",
     kDown,
     kReliable,
     {objectId("objectId"), actor("owner"), actor("creator"), str("template"), values("data")}},
    {MessageKind::ObjectDestroyed, "ObjectDestroyed", kDown, kReliable, {objectId("objectId")}},
    {MessageKind::AllObjectsDestroyed, "AllObjectsDestroyed", kDown, kReliable, {}},
    {MessageKind::SceneLoad, "SceneLoad", kDown, kReliable, {i32("index", -1, 10000), str("name")}},
    {MessageKind::RequestRefused,
     "RequestRefused",
     kDown,
     kReliable,
     {i32("request", 0, kMessageKindCount - 1), str("message", kMaxTextLength), errorCode("code")}},
    // The room's state beat again now and then, so that members stay on it whatever their join answers took.
    {MessageKind::StateBeat,
     "StateBeat",
     kDown,
     Channel::UnreliableSequenced,
     {i32("beatIn", 0, kStateBeatMicros)}},
    // The actors are 32-bit ints; the service skips the sender and anyone not in the room.
    {MessageKind::CallMethodTo,
     "CallMethodTo",
     kUp,
     kReliable,
     {objectId("objectId"), str("method"), values("actors"), values("args")}},
    // The address is HOST:PORT of the node that serves the room; the request the client sent is sent there
    // again as it was.
    {MessageKind::Redirect, "Redirect", kDown, kReliable, {str("address", 256), str("room")}},
    {MessageKind::FollowRedirects, "FollowRedirects", kUp, kReliable, {}},
    {MessageKind::JoinAsReferee, "JoinAsReferee", kUp, kReliable, {str("room")}},
    {MessageKind::RefereeJoined, "RefereeJoined", kDown, kReliable, {actor("actor")}},
    // As CallMethodTo: the service skips the sender and anyone not in the room.
    {MessageKind::RaiseEventTo,
     "RaiseEventTo",
     kUp,
     kReliable,
     {i32("code", 0, 255), values("actors"), values("payload")}},
}};

// A forgotten row is caught too: the array has a fixed size, so its last element would be
// zero-filled and read as kind 0, which does not match its index.
constexpr bool tableInKindOrder() {
    for (std::size_t i = 0; i < kMessages.size(); ++i) {
        if (static_cast<std::size_t>(kMessages[i].kind) != i) return false;
    }
    return true;
}
// Without this, two swapped rows of the same shape, such as SetRoomOpen and SetRoomVisible, would
// compile and go unnoticed. The array's size comes from the kind named in kMessageKindCount, so a
// kind appended to the enum must become the one named there.
static_assert(tableInKindOrder(), "the message table must list every kind once, in the enum's order");

// A field a sender may leave out comes after every field it must give, and has a plain default.
constexpr bool optionalFieldsTrail() {
    for (const auto& spec : kMessages) {
        for (std::size_t n = spec.requiredFieldCount(); n < spec.fieldCount(); ++n) {
            const FieldType type = spec.fields[n].type;
            if (!spec.fields[n].optional ||
                (type != FieldType::Int && type != FieldType::Bool && type != FieldType::Str))
                return false;
        }
    }
    return true;
}
static_assert(optionalFieldsTrail(), "optional fields trail the others and are ints, flags or strings");

}  // namespace

// Does no range check: the kind must be an enumerator or come from messageKindFromWire. The row
// lives as long as the program, so the reference may be kept. JoinedRoom already fills all 14
// slots of kMaxFields, so another field there needs a larger limit.
const MessageSpec& messageSpec(MessageKind kind) {
    return kMessages[static_cast<std::size_t>(kind)];
}

std::optional<MessageKind> messageKindFromWire(std::int64_t wire) {
    // The check comes before the cast because MessageKind is one byte wide: 256 cast first would
    // become 0, which is Connect. With 46 kinds, 45 passes and 46 is refused.
    if (wire < 0 || wire >= static_cast<std::int64_t>(kMessageKindCount)) return std::nullopt;
    return static_cast<MessageKind>(wire);
}

// The view points at a string literal in the table, so it stays valid; the kind must meet
// messageSpec's precondition.
std::string_view messageKindName(MessageKind kind) {
    return messageSpec(kind).name;
}

}  // namespace jelly::realtime
