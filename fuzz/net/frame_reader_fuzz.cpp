// Feeds arbitrary bytes to the TCP frame reader in arbitrary chunks: it must never crash, read out of bounds,
// or hand out a frame larger than its limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/realtime/net/frame_reader.h"
#include "platform/realtime/net/net_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using jelly::realtime::net::FrameReader;
    constexpr std::size_t kLimit = 4096;
    FrameReader reader(kLimit);
    // The first byte chooses how the stream is cut, as the network would cut it.
    std::size_t chunk = size > 0 ? (data[0] % 17) + 1 : 1;
    std::size_t offset = size > 0 ? 1 : 0;
    jelly::realtime::net::FrameKind kind{};
    jelly::realtime::Bytes payload;
    while (offset < size) {
        std::size_t n = std::min(chunk, size - offset);
        reader.feed(data + offset, n);
        offset += n;
        for (;;) {
            auto r = reader.next(kind, payload);
            if (r == FrameReader::Result::Frame) {
                if (payload.size() > kLimit) std::abort();
                continue;
            }
            if (r != FrameReader::Result::NeedMore) return 0;  // the connection would end here
            break;
        }
    }
    return 0;
}
