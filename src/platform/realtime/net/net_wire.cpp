/*
 * Encodes and decodes the byte layouts both ends share: TCP frames, bundles of length-prefixed
 * messages, and disconnect causes.
 */
#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {

void appendFrame(Bytes& out, FrameKind kind, const std::uint8_t* payload, std::size_t size) {
    // The length counts the kind byte too: 300 payload bytes give 301, sent as 00 00 01 2D. A ping
    // has no payload and takes five bytes in all.
    const std::uint32_t body = static_cast<std::uint32_t>(size + 1);
    out.push_back(static_cast<std::uint8_t>(body >> 24));
    out.push_back(static_cast<std::uint8_t>(body >> 16));
    out.push_back(static_cast<std::uint8_t>(body >> 8));
    out.push_back(static_cast<std::uint8_t>(body));
    out.push_back(static_cast<std::uint8_t>(kind));
    if (size > 0) out.insert(out.end(), payload, payload + size);
}

void appendBundled(Bytes& bundle, const std::uint8_t* message, std::size_t size) {
    // The length in 7-bit groups, lowest first, the top bit saying that more follow.
    std::size_t rest = size;
    // A size of 300 goes out as AC 02: the low seven bits (44) with the top bit set, then 300 >> 7
    // = 2.
    while (rest >= 0x80) {
        bundle.push_back(static_cast<std::uint8_t>(rest | 0x80));
        rest >>= 7;
    }
    bundle.push_back(static_cast<std::uint8_t>(rest));
    bundle.insert(bundle.end(), message, message + size);
}

bool nextBundled(const std::uint8_t*& at, const std::uint8_t* end, const std::uint8_t*& message,
                 std::size_t& size) {
    std::size_t length = 0;
    // At most five groups: a length beyond 32 bits is malformed.
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= end) return false;
        const std::uint8_t byte = *at++;
        length |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            // Comparing with the bytes left, before `at` moves, keeps the message inside the
            // bundle. The result points into the bundle and is not a copy.
            if (length == 0 || length > static_cast<std::size_t>(end - at)) return false;
            message = at;
            size = length;
            at += length;
            return true;
        }
    }
    return false;
}

std::uint32_t causeToWire(DisconnectCause cause) {
    // Shifted by one so that 0 stays free for "no cause given".
    return static_cast<std::uint32_t>(cause) + 1;
}

DisconnectCause causeFromWire(std::uint32_t wire, DisconnectCause fallback) {
    if (wire == 0 || wire > static_cast<std::uint32_t>(kLastDisconnectCause) + 1) return fallback;
    const auto cause = static_cast<DisconnectCause>(wire - 1);
    return cause == DisconnectCause::None ? fallback : cause;
}

}  // namespace jelly::realtime::net
