#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/realtime/message.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime {

// Encodes a message as the MessagePack array [kind, fields...] that every transport carries.
Bytes encodeMessage(const Message& message);
// The same, shared for fan-out.
SharedBytes encodeShared(const Message& message);

// Decodes one message that the receiving side accepts (`accepted` is ToService on the service, ToClient on a
// client; kinds that travel both ways are accepted by both). Checks the kind, the number of fields, each
// field's type and range against the message table; on refusal returns false with the reason in `error`.
bool decodeMessage(const std::uint8_t* data, std::size_t size, Direction accepted, Message& out,
                   std::string& error);

// How a decoded message holds its property tables: as values, or with each value still packed (the service's
// form, see PackedValue).
enum class PropertyForm : std::uint8_t { Values, Packed };
// decodeMessage, with the property tables in `form`.
bool decodeMessage(const std::uint8_t* data, std::size_t size, Direction accepted, PropertyForm form,
                   Message& out, std::string& error);

// Encodes one value alone (for tests and tools).
Bytes encodeValue(const Value& value);
// Decodes one value alone; false with a reason when the bytes are not exactly one acceptable value.
bool decodeValue(const std::uint8_t* data, std::size_t size, Value& out, std::string& error);

// One value in the packed form that the service keeps, and back.
PackedValue packValue(const Value& value);
bool unpackValue(const PackedValue& packed, Value& out, std::string& error);

}  // namespace jelly::realtime
