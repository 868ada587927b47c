#pragma once

#include <cstdint>

namespace jelly::realtime {

// Who receives a remote call: everybody, everybody and late joiners (kept), the host alone, or the room's
// referee alone (the host when the room has no referee).
enum class CallTarget : std::int32_t { All = 0, AllKept = 1, Host = 2, Referee = 3 };

}  // namespace jelly::realtime
