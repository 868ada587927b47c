#include "platform/realtime/message_codec.h"

#include <exception>
#include <type_traits>

#include "platform/realtime/msgpack_io.h"

namespace jelly::realtime {
namespace {

using wire::Packer;

// FieldType::None doubles as the index of the first packed alternative: nine plain alternatives
// fill 0 to 8, so None must be 9. A new field type has to go in before None in the enum and before
// PackedProperties in Field.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::None), Field>,
                             PackedProperties>,
              "the packed forms follow the alternatives that match FieldType");

void packPackedField(Packer& packer, const Field& field) {
    if (const auto* properties = std::get_if<PackedProperties>(&field)) {
        wire::packProperties(packer, *properties);
    } else if (const auto* rooms = std::get_if<std::vector<PackedRoomInfo>>(&field)) {
        packer.pack_array(static_cast<std::uint32_t>(rooms->size()));
        for (const auto& room : *rooms) {
            packer.pack_array(5);
            wire::packString(packer, room.name);
            packer.pack_int32(room.playerCount);
            packer.pack_int32(room.maxPlayers);
            packer.pack(room.removed);
            wire::packProperties(packer, room.properties);
        }
    } else if (const auto* values = std::get_if<PackedValues>(&field)) {
        packer.pack_array(static_cast<std::uint32_t>(values->size()));
        for (const auto& value : *values) wire::packRaw(packer, value.bytes);
    } else if (const auto* players = std::get_if<std::vector<PackedPlayerInfo>>(&field)) {
        packer.pack_array(static_cast<std::uint32_t>(players->size()));
        for (const auto& player : *players) {
            packer.pack_array(5);
            packer.pack_int32(player.actor);
            wire::packString(packer, player.nickname);
            packer.pack(player.inactive);
            wire::packProperties(packer, player.properties);
            wire::packString(packer, player.stableId);
        }
    }
}

void packField(Packer& packer, const Field& field) {
    // The packed forms come after the alternatives that follow FieldType.
    if (field.index() >= static_cast<std::size_t>(FieldType::None)) {
        packPackedField(packer, field);
        return;
    }
    switch (static_cast<FieldType>(field.index())) {
        case FieldType::Int:
            packer.pack_int32(std::get<std::int32_t>(field));
            return;
        case FieldType::Float:
            wire::packFloat(packer, std::get<float>(field));
            return;
        case FieldType::Bool:
            if (std::get<bool>(field)) {
                packer.pack_true();
            } else {
                packer.pack_false();
            }
            return;
        case FieldType::Str:
            wire::packString(packer, std::get<std::string>(field));
            return;
        case FieldType::Props:
            wire::packProperties(packer, std::get<Properties>(field));
            return;
        case FieldType::Values: {
            const auto& values = std::get<ValueArray>(field);
            packer.pack_array(static_cast<std::uint32_t>(values.size()));
            for (const auto& v : values) wire::packValue(packer, v);
            return;
        }
        case FieldType::StrList: {
            const auto& list = std::get<std::vector<std::string>>(field);
            packer.pack_array(static_cast<std::uint32_t>(list.size()));
            for (const auto& s : list) wire::packString(packer, s);
            return;
        }
        case FieldType::Rooms: {
            const auto& rooms = std::get<std::vector<RoomInfo>>(field);
            packer.pack_array(static_cast<std::uint32_t>(rooms.size()));
            for (const auto& room : rooms) {
                packer.pack_array(5);
                wire::packString(packer, room.name);
                packer.pack_int32(room.playerCount);
                packer.pack_int32(room.maxPlayers);
                packer.pack(room.removed);
                wire::packProperties(packer, room.properties);
            }
            return;
        }
        case FieldType::Players: {
            const auto& players = std::get<std::vector<PlayerInfo>>(field);
            packer.pack_array(static_cast<std::uint32_t>(players.size()));
            for (const auto& player : players) {
                packer.pack_array(5);
                packer.pack_int32(player.actor);
                wire::packString(packer, player.nickname);
                packer.pack(player.inactive);
                wire::packProperties(packer, player.properties);
                wire::packString(packer, player.stableId);
            }
            return;
        }
        case FieldType::None:
            return;
    }
}

// Has to pass before a caller touches via.array: via is a union, so the type decides which member
// may be read. The limit also bounds the vector that callers size from the count; a list of
// exactly shape.max entries is accepted.
bool readList(const msgpack::object& object, const FieldSpec& shape, std::string& error) {
    if (object.type != msgpack::type::ARRAY) {
        error = "expected a list";
        return false;
    }
    if (object.via.array.size > shape.max) {
        error = "list longer than " + std::to_string(shape.max);
        return false;
    }
    return true;
}

// The size must match exactly, so a record with an extra entry is refused just like a short one,
// and callers may index up to size - 1.
bool readTuple(const msgpack::object& object, std::uint32_t size, std::string& error) {
    if (object.type != msgpack::type::ARRAY || object.via.array.size != size) {
        error = "expected a record of " + std::to_string(size) + " entries";
        return false;
    }
    return true;
}

bool readBool(const msgpack::object& object, bool& out, std::string& error) {
    if (object.type != msgpack::type::BOOLEAN) {
        error = "expected a bool";
        return false;
    }
    out = object.via.boolean;
    return true;
}

bool readField(const msgpack::object& object, const FieldSpec& shape, PropertyForm form, Field& out,
               std::string& error) {
    if (shape.type == FieldType::Props && form == PropertyForm::Packed) {
        PackedProperties properties;
        if (!wire::readPackedProperties(object, static_cast<std::size_t>(shape.max), properties, error))
            return false;
        out = std::move(properties);
        return true;
    }
    if (shape.type == FieldType::Values && form == PropertyForm::Packed) {
        if (!readList(object, shape, error)) return false;
        PackedValues values(object.via.array.size);
        for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
            if (!wire::readPacked(object.via.array.ptr[n], 1, values[n], error)) return false;
        }
        out = std::move(values);
        return true;
    }
    switch (shape.type) {
        case FieldType::Int: {
            std::int32_t v = 0;
            if (!wire::readInt(object, shape.min, shape.max, v, error)) return false;
            out = v;
            return true;
        }
        case FieldType::Float:
            if (object.type != msgpack::type::FLOAT32) {
                error = "expected a 32-bit float";
                return false;
            }
            out = static_cast<float>(object.via.f64);
            return true;
        case FieldType::Bool: {
            bool v = false;
            if (!readBool(object, v, error)) return false;
            out = v;
            return true;
        }
        case FieldType::Str: {
            std::string text;
            if (!wire::readString(object, static_cast<std::size_t>(shape.max), text, error)) return false;
            out = std::move(text);
            return true;
        }
        case FieldType::Props: {
            Properties properties;
            if (!wire::readProperties(object, static_cast<std::size_t>(shape.max), properties, error))
                return false;
            out = std::move(properties);
            return true;
        }
        case FieldType::Values: {
            if (!readList(object, shape, error)) return false;
            ValueArray values(object.via.array.size);
            for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
                if (!wire::readValue(object.via.array.ptr[n], 1, values[n], error)) return false;
            }
            out = std::move(values);
            return true;
        }
        case FieldType::StrList: {
            if (!readList(object, shape, error)) return false;
            std::vector<std::string> list(object.via.array.size);
            for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
                if (!wire::readString(object.via.array.ptr[n], kMaxNameLength, list[n], error)) return false;
            }
            out = std::move(list);
            return true;
        }
        case FieldType::Rooms: {
            if (!readList(object, shape, error)) return false;
            std::vector<RoomInfo> rooms(object.via.array.size);
            for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
                const auto& entry = object.via.array.ptr[n];
                if (!readTuple(entry, 5, error)) return false;
                const auto* e = entry.via.array.ptr;
                RoomInfo& room = rooms[n];
                if (!wire::readString(e[0], kMaxNameLength, room.name, error) ||
                    !wire::readInt(e[1], 0, 1024, room.playerCount, error) ||
                    !wire::readInt(e[2], 0, 255, room.maxPlayers, error) ||
                    !readBool(e[3], room.removed, error) ||
                    !wire::readProperties(e[4], 64, room.properties, error)) {
                    return false;
                }
            }
            out = std::move(rooms);
            return true;
        }
        case FieldType::Players: {
            if (!readList(object, shape, error)) return false;
            std::vector<PlayerInfo> players(object.via.array.size);
            for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
                const auto& entry = object.via.array.ptr[n];
                if (!readTuple(entry, 5, error)) return false;
                const auto* e = entry.via.array.ptr;
                PlayerInfo& player = players[n];
                if (!wire::readInt(e[0], 1, kMaxActor, player.actor, error) ||
                    !wire::readString(e[1], kMaxNameLength, player.nickname, error) ||
                    !readBool(e[2], player.inactive, error) ||
                    !wire::readProperties(e[3], kMaxListLength, player.properties, error) ||
                    !wire::readString(e[4], kMaxTokenLength, player.stableId, error)) {
                    return false;
                }
            }
            out = std::move(players);
            return true;
        }
        case FieldType::None:
            break;
    }
    error = "field without a type";
    return false;
}

// The value of an optional field its sender left out (the table allows ints, flags and strings only).
Field defaultField(const FieldSpec& shape) {
    switch (shape.type) {
        case FieldType::Int:
            return std::int32_t{0};
        case FieldType::Bool:
            return false;
        default:
            return std::string();
    }
}

// Strings are read in place from the input, so the unpacker need not copy them.
bool referenceEverything(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

}  // namespace

// Packs the fields in the order given without consulting the message table, so the caller must
// supply the count, order and types that the kind calls for. A message with two fields becomes an
// array of three: the kind, then both fields.
Bytes encodeMessage(const Message& message) {
    Bytes out;
    // A starting capacity that spares small messages repeated growth; it is no limit.
    out.reserve(64);
    wire::ByteWriter writer{out};
    Packer packer(writer);
    packer.pack_array(static_cast<std::uint32_t>(message.fields.size() + 1));
    packer.pack_uint8(static_cast<std::uint8_t>(message.kind));
    for (const auto& field : message.fields) packField(packer, field);
    return out;
}

// Encodes once into a read-only buffer that several holders can share without copying; it is freed
// with the last of them.
SharedBytes encodeShared(const Message& message) {
    return std::make_shared<const Bytes>(encodeMessage(message));
}

// Shorthand for decoding with plain values rather than packed ones.
bool decodeMessage(const std::uint8_t* data, std::size_t size, Direction accepted, Message& out,
                   std::string& error) {
    return decodeMessage(data, size, accepted, PropertyForm::Values, out, error);
}

bool decodeMessage(const std::uint8_t* data, std::size_t size, Direction accepted, PropertyForm form,
                   Message& out, std::string& error) {
    try {
        msgpack::zone zone(1024);
        std::size_t offset = 0;
        bool referenced = false;
        const msgpack::object root =
            msgpack::unpack(zone, reinterpret_cast<const char*>(data), size, offset, referenced,
                            referenceEverything, nullptr, wire::unpackLimit());
        if (offset != size) {
            error = "bytes after the message";
            return false;
        }
        if (root.type != msgpack::type::ARRAY || root.via.array.size == 0) {
            error = "a message is a non-empty array";
            return false;
        }
        std::int32_t wireKind = 0;
        if (!wire::readInt(root.via.array.ptr[0], 0, 255, wireKind, error)) {
            error = "message kind: " + error;
            return false;
        }
        const auto kind = messageKindFromWire(wireKind);
        if (!kind) {
            error = "unknown message kind " + std::to_string(wireKind);
            return false;
        }
        const MessageSpec& shape = messageSpec(*kind);
        if (shape.direction != Direction::Both && shape.direction != accepted) {
            error = std::string(shape.name) + " is not accepted on this side";
            return false;
        }
        const std::size_t count = shape.fieldCount();
        const std::size_t required = shape.requiredFieldCount();
        const std::size_t given = root.via.array.size - 1;
        if (given < required || given > count) {
            error = std::string(shape.name) + " needs " + std::to_string(required) +
                    (required == count ? "" : " to " + std::to_string(count)) + " fields, got " +
                    std::to_string(given);
            return false;
        }
        out.kind = *kind;
        out.fields.resize(count);
        // The optional fields an older sender left out read as their defaults.
        for (std::size_t n = given; n < count; ++n) out.fields[n] = defaultField(shape.fields[n]);
        for (std::size_t n = 0; n < given; ++n) {
            if (!readField(root.via.array.ptr[n + 1], shape.fields[n], form, out.fields[n], error)) {
                error = std::string(shape.name) + "." + std::string(shape.fields[n].name) + ": " + error;
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("not MessagePack: ") + e.what();
        return false;
    }
}

// Packs a bare value, with no array or kind around it; decodeValue is its counterpart.
Bytes encodeValue(const Value& value) {
    Bytes out;
    wire::ByteWriter writer{out};
    Packer packer(writer);
    wire::packValue(packer, value);
    return out;
}

// Takes exactly one value: empty input, a cut-off value and trailing bytes all give false with a
// text in error.
bool decodeValue(const std::uint8_t* data, std::size_t size, Value& out, std::string& error) {
    try {
        msgpack::zone zone(1024);
        std::size_t offset = 0;
        bool referenced = false;
        const msgpack::object root =
            msgpack::unpack(zone, reinterpret_cast<const char*>(data), size, offset, referenced,
                            referenceEverything, nullptr, wire::unpackLimit());
        if (offset != size) {
            error = "bytes after the value";
            return false;
        }
        return wire::readValue(root, 0, out, error);
    } catch (const std::exception& e) {
        error = std::string("not MessagePack: ") + e.what();
        return false;
    }
}

}  // namespace jelly::realtime

namespace jelly::realtime {

// Stores the encoding in a std::string, the form that packField later splices into a message
// unchanged.
PackedValue packValue(const Value& value) {
    const Bytes bytes = encodeValue(value);
    return PackedValue{std::string(bytes.begin(), bytes.end())};
}

// Runs the full decoding checks again, so the caller has to handle false even for bytes that were
// kept earlier.
bool unpackValue(const PackedValue& packed, Value& out, std::string& error) {
    return decodeValue(reinterpret_cast<const std::uint8_t*>(packed.bytes.data()), packed.bytes.size(), out,
                       error);
}

}  // namespace jelly::realtime
