#pragma once

#include <cstdint>

namespace jelly::realtime {

// Who receives a remote call: everybody, everybody and late joiners (kept), or the host alone.
enum class CallTarget : std::int32_t { All = 0, AllKept = 1, Host = 2 };

}  // namespace jelly::realtime
