#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/realtime/message_kind.h"
#include "platform/realtime/value.h"

namespace jelly::realtime {

// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    std::int32_t playerCount = 0;
    std::int32_t maxPlayers = 0;
    // True when the lobby no longer lists the room (closed, hidden, full or gone).
    bool removed = false;
    // Only the room's lobby-visible properties.
    Properties properties;
    bool operator==(const RoomInfo&) const = default;
};

// A room member as the service describes it.
struct PlayerInfo {
    std::int32_t actor = 0;
    std::string nickname;
    bool inactive = false;
    Properties properties;
    // The player's public id: the same over its reconnections, never its connection's secret token.
    std::string stableId;
    bool operator==(const PlayerInfo&) const = default;
};

// A value kept in its wire form: the MessagePack bytes the codec packed it into (checked on the way in). The
// service keeps what it stores so, since a decoded array of nils takes some fifty times its packed size.
struct PackedValue {
    // Nil, until the codec packs something else.
    std::string bytes = std::string(1, '\xc0');
    bool isNull() const { return bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) == 0xc0; }
    bool operator==(const PackedValue&) const = default;
};
// A property table whose values stay packed.
using PackedProperties = std::map<std::string, PackedValue>;
// A list of values (an event's payload, a call's arguments), each still packed.
using PackedValues = std::vector<PackedValue>;

// RoomInfo and PlayerInfo with packed properties, as the service sends what it keeps.
struct PackedRoomInfo {
    std::string name;
    std::int32_t playerCount = 0;
    std::int32_t maxPlayers = 0;
    bool removed = false;
    PackedProperties properties;
    bool operator==(const PackedRoomInfo&) const = default;
};
struct PackedPlayerInfo {
    std::int32_t actor = 0;
    std::string nickname;
    bool inactive = false;
    PackedProperties properties;
    std::string stableId;
    bool operator==(const PackedPlayerInfo&) const = default;
};

// One field of a message; the alternatives follow FieldType, then come the packed forms of the fields with
// values (the same on the wire: the service encodes them, and decodes Props and Values packed).
using Field =
    std::variant<std::int32_t, float, bool, std::string, Properties, ValueArray, std::vector<std::string>,
                 std::vector<RoomInfo>, std::vector<PlayerInfo>, PackedProperties,
                 std::vector<PackedRoomInfo>, std::vector<PackedPlayerInfo>, PackedValues>;

// A decoded (or about to be encoded) message: its kind and its fields in the order of the message table.
struct Message {
    MessageKind kind = MessageKind::Connect;
    std::vector<Field> fields;

    // Typed reads of field i; the codec has checked every type against the table.
    std::int32_t i(std::size_t n) const { return std::get<std::int32_t>(fields[n]); }
    float f(std::size_t n) const { return std::get<float>(fields[n]); }
    bool b(std::size_t n) const { return std::get<bool>(fields[n]); }
    const std::string& s(std::size_t n) const { return std::get<std::string>(fields[n]); }
    const Properties& props(std::size_t n) const { return std::get<Properties>(fields[n]); }
    const ValueArray& values(std::size_t n) const { return std::get<ValueArray>(fields[n]); }
    const std::vector<std::string>& strings(std::size_t n) const {
        return std::get<std::vector<std::string>>(fields[n]);
    }
    const std::vector<RoomInfo>& rooms(std::size_t n) const {
        return std::get<std::vector<RoomInfo>>(fields[n]);
    }
    const std::vector<PlayerInfo>& players(std::size_t n) const {
        return std::get<std::vector<PlayerInfo>>(fields[n]);
    }
    const PackedProperties& packed(std::size_t n) const { return std::get<PackedProperties>(fields[n]); }
    // Moving reads, for handlers that keep a field.
    PackedProperties takePacked(std::size_t n) { return std::move(std::get<PackedProperties>(fields[n])); }
    PackedValues takePackedValues(std::size_t n) { return std::move(std::get<PackedValues>(fields[n])); }
    Properties takeProps(std::size_t n) { return std::move(std::get<Properties>(fields[n])); }
    ValueArray takeValues(std::size_t n) { return std::move(std::get<ValueArray>(fields[n])); }
};

}  // namespace jelly::realtime
