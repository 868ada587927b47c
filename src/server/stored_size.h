#pragma once

#include <cstddef>
#include <string>

#include "platform/realtime/value.h"

namespace jelly::server {

// What a value takes in the service's memory: every node of it counts its whole in-memory size, so that an
// array of a thousand nils (a thousand bytes on the wire) counts as the fifty-odd kilobytes it holds.
std::size_t storedSize(const realtime::Value& value);
// What one property (its key, its value and the table's node) takes.
std::size_t storedSize(const std::string& key, const realtime::Value& value);
// What a whole property table takes.
std::size_t storedSize(const realtime::Properties& properties);

}  // namespace jelly::server
