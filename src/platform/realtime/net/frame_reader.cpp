#include "platform/realtime/net/frame_reader.h"

namespace jelly::realtime::net {

void FrameReader::feed(const std::uint8_t* data, std::size_t size) {
    // Compact only when the taken prefix dominates, so a stream of small frames does not move bytes each
    // time.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset_));
        offset_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

FrameReader::Result FrameReader::next(FrameKind& kind, Bytes& payload) {
    const std::size_t available = buffer_.size() - offset_;
    if (available < kFrameHeaderBytes) return Result::NeedMore;
    const std::uint8_t* p = buffer_.data() + offset_;
    const std::uint32_t body = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                               (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    if (body == 0) return Result::BadFrame;
    // Checked before the body arrives, so a huge announced length never makes us buffer it.
    if (body - 1 > maxPayload_) return Result::Oversized;
    if (available < kFrameHeaderBytes + body) return Result::NeedMore;
    const std::uint8_t rawKind = p[kFrameHeaderBytes];
    if (rawKind > static_cast<std::uint8_t>(FrameKind::Ping)) return Result::BadFrame;
    kind = static_cast<FrameKind>(rawKind);
    payload.assign(p + kFrameHeaderBytes + 1, p + kFrameHeaderBytes + body);
    offset_ += kFrameHeaderBytes + body;
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return Result::Frame;
}

}  // namespace jelly::realtime::net
