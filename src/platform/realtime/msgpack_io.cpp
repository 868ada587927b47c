/*
 * Writes values and property tables as MessagePack and reads them back from objects that are
 * already unpacked. Writing picks a form by the value's type; reading checks type and range at
 * each step and stops at the first refusal with a reason. packChecked joins the two, checking an
 * object and packing it again in this codec's own form, so that packRaw can later append the
 * stored bytes unchanged. After a refusal the output must not be used, since a table may be half
 * filled.
 */
#include "platform/realtime/msgpack_io.h"

#include <cstring>
#include <limits>

namespace jelly::realtime::wire {

// The header announces the number of bytes that follow, so both calls must be given the same size.
void packString(Packer& packer, const std::string& text) {
    packer.pack_str(static_cast<std::uint32_t>(text.size()));
    packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
}

void packFloat(Packer& packer, float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern as it is, without a numeric conversion.
    std::memcpy(&bits, &value, sizeof bits);
    // The shifts put the highest byte first whatever the machine's byte order: 1.0f has the bits
    // 3f800000 and goes out as ca 3f 80 00 00.
    const char out[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24),
                         static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                         static_cast<char>(bits)};
    // A body write appends raw bytes, which here are the whole float32 item.
    packer.pack_bin_body(out, sizeof out);
}

// Recurses for nested arrays and does not check their depth; the readers are what enforces
// kMaxValueDepth.
void packValue(Packer& packer, const Value& value) {
    switch (value.type()) {
        case ValueType::Null:
            packer.pack_nil();
            return;
        case ValueType::Bool:
            if (*value.get<bool>()) {
                packer.pack_true();
            } else {
                packer.pack_false();
            }
            return;
        // A byte travels as a one-byte extension, so Byte 7 becomes d4 01 07 while the int 7 is
        // just 07, and the reader can tell them apart.
        case ValueType::Byte: {
            const char body = static_cast<char>(value.get<Byte>()->value);
            packer.pack_ext(1, kByteExtType);
            packer.pack_ext_body(&body, 1);
            return;
        }
        case ValueType::Int:
            // The packer picks the shortest form that holds the number: 5 takes one byte, 1000
            // takes three.
            packer.pack_int32(*value.get<std::int32_t>());
            return;
        case ValueType::Float:
            packFloat(packer, *value.get<float>());
            return;
        case ValueType::String:
            packString(packer, *value.get<std::string>());
            return;
        case ValueType::IntToIntMap: {
            const auto& map = *value.get<IntMap>();
            // The header counts pairs, not items: {1: 2} is packed as 81 01 02.
            packer.pack_map(static_cast<std::uint32_t>(map.size()));
            for (const auto& [k, v] : map) {
                packer.pack_int32(k);
                packer.pack_int32(v);
            }
            return;
        }
        case ValueType::Array: {
            const auto& array = *value.get<ValueArray>();
            packer.pack_array(static_cast<std::uint32_t>(array.size()));
            for (const auto& element : array) packValue(packer, element);
            return;
        }
    }
}

// Entries go out in the table's own iteration order, each key directly followed by its value.
void packProperties(Packer& packer, const Properties& properties) {
    packer.pack_map(static_cast<std::uint32_t>(properties.size()));
    for (const auto& [key, value] : properties) {
        packString(packer, key);
        packValue(packer, value);
    }
}

void packRaw(Packer& packer, const std::string& bytes) {
    // A body write appends raw bytes, which here are whole packed items.
    packer.pack_bin_body(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void packProperties(Packer& packer, const PackedProperties& properties) {
    packer.pack_map(static_cast<std::uint32_t>(properties.size()));
    for (const auto& [key, value] : properties) {
        packString(packer, key);
        // The bytes must be exactly one packed item. The map header has promised one value per
        // key, so an empty or double item would shift all that follows.
        packRaw(packer, value.bytes);
    }
}

// The result is 32-bit, so min and max must lie within that range; the final cast then loses
// nothing.
bool readInt(const msgpack::object& object, std::int64_t min, std::int64_t max, std::int32_t& out,
             std::string& error) {
    std::int64_t v = 0;
    if (object.type == msgpack::type::POSITIVE_INTEGER) {
        // Larger numbers would turn negative in the cast below: 2^64 - 1 would become -1 and could
        // pass the range check.
        if (object.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            error = "integer out of range";
            return false;
        }
        v = static_cast<std::int64_t>(object.via.u64);
    } else if (object.type == msgpack::type::NEGATIVE_INTEGER) {
        v = object.via.i64;
    } else {
        error = "expected an integer";
        return false;
    }
    if (v < min || v > max) {
        error = "integer " + std::to_string(v) + " outside [" + std::to_string(min) + ", " +
                std::to_string(max) + "]";
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// The length is measured in bytes, not characters, so text outside ASCII reaches the limit sooner.
bool readString(const msgpack::object& object, std::size_t maxLength, std::string& out, std::string& error) {
    if (object.type != msgpack::type::STR) {
        error = "expected a string";
        return false;
    }
    if (object.via.str.size > maxLength) {
        error = "string longer than " + std::to_string(maxLength);
        return false;
    }
    // The unpacked text has no terminating zero, so the size is passed along; the copy makes the
    // result independent of the unpacked object.
    out.assign(object.via.str.ptr, object.via.str.size);
    return true;
}

// `depth` is the number of arrays around this object, 0 for a value on its own. `out` is assigned
// only once the whole value has been accepted.
bool readValue(const msgpack::object& object, int depth, Value& out, std::string& error) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    switch (object.type) {
        case msgpack::type::NIL:
            out = Value();
            return true;
        case msgpack::type::BOOLEAN:
            out = Value(object.via.boolean);
            return true;
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER: {
            std::int32_t v = 0;
            if (!readInt(object, kMin, kMax, v, error)) return false;
            out = Value(v);
            return true;
        }
        case msgpack::type::FLOAT32:
            // The library holds a float32 widened to double, so narrowing it gives back the exact
            // value that was sent.
            out = Value(static_cast<float>(object.via.f64));
            return true;
        case msgpack::type::STR: {
            std::string text;
            if (!readString(object, kMaxValueString, text, error)) return false;
            out = Value(std::move(text));
            return true;
        }
        case msgpack::type::EXT:
            // Both tests must come before the body is read: only a size of 1 guarantees that there
            // is a first byte.
            if (object.via.ext.type() != kByteExtType || object.via.ext.size != 1) {
                error = "unknown extension value";
                return false;
            }
            out = Value(Byte{static_cast<std::uint8_t>(object.via.ext.data()[0])});
            return true;
        // As a value, a map may hold nothing but 32-bit ints on both sides; string keys belong to
        // property tables, which readTable handles.
        case msgpack::type::MAP: {
            IntMap map;
            for (std::uint32_t n = 0; n < object.via.map.size; ++n) {
                std::int32_t k = 0;
                std::int32_t v = 0;
                if (!readInt(object.via.map.ptr[n].key, kMin, kMax, k, error) ||
                    !readInt(object.via.map.ptr[n].val, kMin, kMax, v, error)) {
                    error = "int map: " + error;
                    return false;
                }
                // emplace keeps the first entry and reports the repeat, which is refused so that
                // no sent pair is dropped silently.
                if (!map.emplace(k, v).second) {
                    error = "int map: duplicate key";
                    return false;
                }
            }
            out = Value(std::move(map));
            return true;
        }
        case msgpack::type::ARRAY: {
            // Eight nested arrays have depths 0 to 7 and pass; a ninth would be at depth 8 and is
            // refused. Plain elements inside the eighth are still fine, as only arrays are tested.
            if (depth >= kMaxValueDepth) {
                error = "values nested too deep";
                return false;
            }
            ValueArray array(object.via.array.size);
            for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
                if (!readValue(object.via.array.ptr[n], depth + 1, array[n], error)) return false;
            }
            out = Value(std::move(array));
            return true;
        }
        case msgpack::type::FLOAT64:
            error = "64-bit floats are not sent";
            return false;
        case msgpack::type::BIN:
            error = "binary values are not sent";
            return false;
    }
    // Reached by object types that have no case above.
    error = "unknown value kind";
    return false;
}

// Writes as it checks, so after a refusal the packer holds an unfinished item and its buffer must
// be thrown away.
bool packChecked(const msgpack::object& object, int depth, Packer& packer, std::string& error) {
    if (object.type == msgpack::type::ARRAY) {
        // Arrays are packed element by element, so a long one never becomes a tree of values.
        if (depth >= kMaxValueDepth) {
            error = "values nested too deep";
            return false;
        }
        packer.pack_array(object.via.array.size);
        for (std::uint32_t n = 0; n < object.via.array.size; ++n) {
            if (!packChecked(object.via.array.ptr[n], depth + 1, packer, error)) return false;
        }
        return true;
    }
    // Everything else is small or flat: it is read as a value (which checks it, an int map's keys for repeats
    // included, and refuses what is never sent) and packed from that, in the codec's own order.
    Value value;
    // The object is not an array here, so readValue does not recurse and builds at most one flat
    // value.
    if (!readValue(object, depth, value, error)) return false;
    packValue(packer, value);
    return true;
}

bool readPacked(const msgpack::object& object, int depth, PackedValue& out, std::string& error) {
    // Packing goes to a local buffer, so a refusal half way leaves `out` untouched.
    Bytes bytes;
    ByteWriter writer{bytes};
    Packer packer(writer);
    if (!packChecked(object, depth, packer, error)) return false;
    out.bytes.assign(bytes.begin(), bytes.end());
    return true;
}

namespace {
// A property table of string keys, each value read by `readOne` (as a value, or kept packed).
template <class Table, class ReadOne>
bool readTable(const msgpack::object& object, std::size_t maxEntries, Table& out, std::string& error,
               ReadOne readOne) {
    if (object.type != msgpack::type::MAP) {
        error = "expected a property table";
        return false;
    }
    // Tested before the loop, so an oversized table is refused without reading any entry.
    if (object.via.map.size > maxEntries) {
        error = "property table too large";
        return false;
    }
    for (std::uint32_t n = 0; n < object.via.map.size; ++n) {
        std::string key;
        if (!readString(object.via.map.ptr[n].key, kMaxNameLengthForKeys, key, error)) {
            error = "property key: " + error;
            return false;
        }
        // Taking the type from the table lets the same loop fill Properties and PackedProperties.
        typename Table::mapped_type value;
        if (!readOne(object.via.map.ptr[n].val, value, error)) {
            error = "property \"" + key + "\": " + error;
            return false;
        }
        // Entries go straight into `out`, so a key it already held would count as a duplicate:
        // callers should pass an empty table. The key is moved here, after its last use in the
        // error text above.
        if (!out.emplace(std::move(key), std::move(value)).second) {
            error = "duplicate property key";
            return false;
        }
    }
    return true;
}
}  // namespace

bool readPackedProperties(const msgpack::object& object, std::size_t maxEntries, PackedProperties& out,
                          std::string& error) {
    // Each value starts at depth 0: the table around it does not count towards the nesting limit.
    return readTable(
        object, maxEntries, out, error,
        [](const msgpack::object& o, PackedValue& v, std::string& e) { return readPacked(o, 0, v, e); });
}

bool readProperties(const msgpack::object& object, std::size_t maxEntries, Properties& out,
                    std::string& error) {
    return readTable(object, maxEntries, out, error, [](const msgpack::object& o, Value& v, std::string& e) {
        return readValue(o, 0, v, e);
    });
}

msgpack::unpack_limit unpackLimit() {
    // The caps are, in order, array size, map size, string, binary and extension bytes, and depth.
    // Binary gets 0 because readValue refuses it anyway, and the depth of 8 + 6 = 14 leaves six
    // levels for the containers around a value. These are outer bounds; the readers apply the
    // tighter ones per field.
    return msgpack::unpack_limit(65536, 65536, kMaxValueString, 0, 16, kMaxValueDepth + 6);
}

}  // namespace jelly::realtime::wire
