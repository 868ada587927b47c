#include "server/listed_room.h"

#include <exception>

#include "platform/realtime/msgpack_io.h"

namespace jelly::server {

namespace wire = realtime::wire;

namespace {

// Decoding demands exactly this count, so a node built with a different count refuses the row.
constexpr std::uint32_t kFields = 10;
// A directory row is written by a node of the cluster, but it is still read as if it came from anyone.
constexpr std::size_t kMaxHostLength = 256;
constexpr std::size_t kMaxLobbyKeys = 64;

bool readBool(const msgpack::object& object, bool& out, std::string& error) {
    if (object.type != msgpack::type::BOOLEAN) {
        error = "expected a bool";
        return false;
    }
    out = object.via.boolean;
    return true;
}

// Answering true makes msgpack point strings into the input buffer instead of copying them, so the
// unpacked tree is valid only while that buffer lives.
bool referenceEverything(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

}  // namespace

std::string encodeListedRoom(const ListedRoom& room) {
    realtime::Bytes out;
    // A row is some tens of bytes; startSequence with room also keeps GCC's optimiser from a false overflow
    // warning.
    out.reserve(128);
    wire::ByteWriter writer{out};
    wire::Packer packer(writer);
    packer.pack_array(kFields);
    wire::packString(packer, room.name);
    wire::packString(packer, room.node);
    wire::packString(packer, room.lobby);
    wire::packString(packer, room.appVersion);
    packer.pack_int32(room.playerCount);
    packer.pack_int32(room.maxPlayers);
    packer.pack(room.open);
    packer.pack(room.visible);
    // The keys form a nested array, so however many there are they take one field, f[8], and the
    // properties stay at f[9].
    packer.pack_array(static_cast<std::uint32_t>(room.lobbyKeys.size()));
    for (const auto& key : room.lobbyKeys) wire::packString(packer, key);
    wire::packProperties(packer, room.properties);
    return std::string(out.begin(), out.end());
}

bool decodeListedRoom(const std::string& bytes, ListedRoom& out, std::string& error) {
    try {
        // The zone owns the arrays of the unpacked tree, so root and f must not be used after it
        // is gone.
        msgpack::zone zone(1024);
        std::size_t offset = 0;
        bool referenced = false;
        const msgpack::object root = msgpack::unpack(zone, bytes.data(), bytes.size(), offset, referenced,
                                                     referenceEverything, nullptr, wire::unpackLimit());
        // The type is tested before the size because via is a union. The offset test refuses
        // trailing bytes: a 40-byte array in a 41-byte string stops at offset 40.
        if (offset != bytes.size() || root.type != msgpack::type::ARRAY || root.via.array.size != kFields) {
            error = "a listed room is an array of " + std::to_string(kFields);
            return false;
        }
        const msgpack::object* f = root.via.array.ptr;
        ListedRoom room;
        if (!wire::readString(f[0], realtime::kMaxNameLength, room.name, error) ||
            !wire::readString(f[1], kMaxHostLength, room.node, error) ||
            !wire::readString(f[2], realtime::kMaxNameLength, room.lobby, error) ||
            !wire::readString(f[3], realtime::kMaxNameLength, room.appVersion, error) ||
            !wire::readInt(f[4], 0, 1 << 20, room.playerCount, error) ||
            !wire::readInt(f[5], 0, 255, room.maxPlayers, error) || !readBool(f[6], room.open, error) ||
            !readBool(f[7], room.visible, error)) {
            return false;
        }
        // Checked before the resize, so a row can make this list grow to 64 strings at most.
        if (f[8].type != msgpack::type::ARRAY || f[8].via.array.size > kMaxLobbyKeys) {
            error = "lobby keys: expected a short list";
            return false;
        }
        room.lobbyKeys.resize(f[8].via.array.size);
        for (std::uint32_t n = 0; n < f[8].via.array.size; ++n) {
            if (!wire::readString(f[8].via.array.ptr[n], realtime::kMaxNameLength, room.lobbyKeys[n], error))
                return false;
        }
        if (!wire::readPackedProperties(f[9], kMaxLobbyKeys, room.properties, error)) return false;
        out = std::move(room);
        return true;
    } catch (const std::exception& e) {
        // msgpack reports truncated or malformed input by throwing; here that becomes an ordinary
        // false for the caller.
        error = std::string("not MessagePack: ") + e.what();
        return false;
    }
}

}  // namespace jelly::server
