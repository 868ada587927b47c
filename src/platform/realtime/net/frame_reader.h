#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// Cuts a TCP byte stream into frames. A frame whose body is empty, longer than the limit or of an unknown
// kind is an error: the stream cannot be trusted past it, so the connection must end.
class FrameReader {
  public:
    enum class Result : std::uint8_t { Frame, NeedMore, Oversized, BadFrame };

    // `maxPayload` is the largest message accepted.
    explicit FrameReader(std::size_t maxPayload) : maxPayload_(maxPayload) {}

    // Appends received bytes.
    void feed(const std::uint8_t* data, std::size_t size);
    // Takes the next whole frame; its payload is copied into `payload`.
    Result next(FrameKind& kind, Bytes& payload);
    // Bytes received but not yet taken.
    std::size_t buffered() const { return buffer_.size() - offset_; }

  private:
    std::size_t maxPayload_;
    Bytes buffer_;
    std::size_t offset_ = 0;
};

}  // namespace jelly::realtime::net
