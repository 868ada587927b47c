#include "protocol/event_codes.h"

namespace jelly::protocol {

bool payloadMatches(std::uint8_t code, const realtime::ValueArray& payload) {
    const auto* info = findEventCode(code);
    if (!info || info->payloadSize != payload.size()) return false;
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (payload[i].type() != info->payload[i]) return false;
        const auto* v = payload[i].get<std::int32_t>();
        if (v && (*v < info->bounds[i].min || *v > info->bounds[i].max)) return false;
    }
    return true;
}

}  // namespace jelly::protocol
