#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {

void appendFrame(Bytes& out, FrameKind kind, const std::uint8_t* payload, std::size_t size) {
    const std::uint32_t body = static_cast<std::uint32_t>(size + 1);
    out.push_back(static_cast<std::uint8_t>(body >> 24));
    out.push_back(static_cast<std::uint8_t>(body >> 16));
    out.push_back(static_cast<std::uint8_t>(body >> 8));
    out.push_back(static_cast<std::uint8_t>(body));
    out.push_back(static_cast<std::uint8_t>(kind));
    if (size > 0) out.insert(out.end(), payload, payload + size);
}

std::uint32_t causeToWire(DisconnectCause cause) { return static_cast<std::uint32_t>(cause) + 1; }

DisconnectCause causeFromWire(std::uint32_t wire, DisconnectCause fallback) {
    if (wire == 0 || wire > static_cast<std::uint32_t>(kLastDisconnectCause) + 1) return fallback;
    const auto cause = static_cast<DisconnectCause>(wire - 1);
    return cause == DisconnectCause::None ? fallback : cause;
}

}  // namespace jelly::realtime::net
