#pragma once

#include <cstddef>
#include <string>

#include "platform/realtime/message.h"
#include "platform/realtime/transport.h"

namespace jelly::server {

// What one property takes as the service keeps it: its packed value and its key, and the table's node around
// them. Values stay packed (see PackedValue), so an array of a thousand nils takes about a thousand bytes.
std::size_t storedSize(const std::string& key, const realtime::PackedValue& value);
// What a whole property table takes.
std::size_t storedSize(const realtime::PackedProperties& properties);
// What one kept call or creation takes: its encoded message and what holds it.
std::size_t keptSize(const realtime::Bytes& encoded);

}  // namespace jelly::server
