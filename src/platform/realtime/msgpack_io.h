#pragma once

// Internal to the codec: the MessagePack reading and writing shared by the value and message codecs.

#include <msgpack.hpp>
#include <string>

#include "platform/realtime/message.h"
#include "platform/realtime/transport.h"
#include "platform/realtime/value.h"

namespace jelly::realtime::wire {

// Appends packed bytes to a buffer.
struct ByteWriter {
    Bytes& out;
    void write(const char* data, std::size_t size) {
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(data),
                   reinterpret_cast<const std::uint8_t*>(data) + size);
    }
};
using Packer = msgpack::packer<ByteWriter>;

// The extension type that marks a byte, so that it does not come back as an int.
inline constexpr std::int8_t kByteExtType = 1;
// Nesting of arrays inside values beyond this is refused.
inline constexpr int kMaxValueDepth = 8;
// Longest string inside a value (chat lines and the like).
inline constexpr std::size_t kMaxValueString = 65536;
// Longest property key.
inline constexpr std::size_t kMaxNameLengthForKeys = 64;

void packValue(Packer& packer, const Value& value);
void packProperties(Packer& packer, const Properties& properties);
void packString(Packer& packer, const std::string& text);
// Always the 4-byte float form: the packer would turn integral floats into ints and lose the type.
void packFloat(Packer& packer, float value);

// Appends bytes that are already packed.
void packRaw(Packer& packer, const std::string& bytes);
// A table of packed values: the same bytes as packProperties of the values they were packed from.
void packProperties(Packer& packer, const PackedProperties& properties);

// Each read checks kind and range and writes a reason into `error` when it refuses.
bool readValue(const msgpack::object& object, int depth, Value& out, std::string& error);
bool readProperties(const msgpack::object& object, std::size_t maxEntries, Properties& out,
                    std::string& error);
// Checks one value as readValue does and packs it as packValue would, without building it: the packed form
// is the same whatever shorter or longer form of a number or a string header the sender chose.
bool packChecked(const msgpack::object& object, int depth, Packer& packer, std::string& error);
// packChecked into a value of its own.
bool readPacked(const msgpack::object& object, int depth, PackedValue& out, std::string& error);
// readProperties, with each value kept packed.
bool readPackedProperties(const msgpack::object& object, std::size_t maxEntries, PackedProperties& out,
                          std::string& error);
bool readInt(const msgpack::object& object, std::int64_t min, std::int64_t max, std::int32_t& out,
             std::string& error);
bool readString(const msgpack::object& object, std::size_t maxLength, std::string& out, std::string& error);

// Unpack limits for one message, so that a hostile header cannot ask for huge allocations.
msgpack::unpack_limit unpackLimit();

}  // namespace jelly::realtime::wire
