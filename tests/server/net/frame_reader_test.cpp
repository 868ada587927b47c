/*
 * Feeds bytes to a FrameReader and checks what next() makes of them: whole frames however the
 * stream is split, and a verdict on headers that are malformed, too long or incomplete. The good
 * stream is built with appendFrame, the broken headers byte by byte. A last test takes disconnect
 * causes to their wire codes and back.
 */
#include "platform/realtime/net/frame_reader.h"

#include <gtest/gtest.h>

namespace jelly::realtime::net {
namespace {

using Result = FrameReader::Result;

TEST(FrameReader, FramesSplitAnywhereComeOutWhole) {
    Bytes stream;
    const Bytes first{1, 2, 3};
    const Bytes second(300, 7);
    appendFrame(stream, FrameKind::Message, first.data(), first.size());
    appendFrame(stream, FrameKind::Ping, nullptr, 0);
    appendFrame(stream, FrameKind::State, second.data(), second.size());
    FrameReader reader(1024);
    std::vector<std::pair<FrameKind, Bytes>> got;
    FrameKind kind{};
    Bytes payload;
    // One byte at a time: the worst split a stream can have.
    for (const std::uint8_t b : stream) {
        // The reader is drained after each byte, so a frame comes out once its last byte is in,
        // and the bytes of the next one start from an empty buffer.
        reader.feed(&b, 1);
        while (reader.next(kind, payload) == Result::Frame) got.emplace_back(kind, payload);
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(FrameKind::Message, first));
    EXPECT_EQ(got[1], std::make_pair(FrameKind::Ping, Bytes{}));
    EXPECT_EQ(got[2], std::make_pair(FrameKind::State, second));
    EXPECT_EQ(reader.buffered(), 0u);
}

// The first four bytes are the length, high byte first: {0, 0, 4, 2, 0} announces 4 * 256 + 2 =
// 1026 against the reader's limit of 1024. Truncated announces 9 but brings only 3 more bytes.
struct BrokenHeader {
    const char* name;
    Bytes bytes;
    Result result;
};

class FrameReaderRefuses : public ::testing::TestWithParam<BrokenHeader> {};

TEST_P(FrameReaderRefuses, BeforeBufferingTheBody) {
    FrameReader reader(1024);
    reader.feed(GetParam().bytes.data(), GetParam().bytes.size());
    FrameKind kind{};
    Bytes payload;
    EXPECT_EQ(reader.next(kind, payload), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, FrameReaderRefuses,
    ::testing::Values(BrokenHeader{"ZeroLength", {0, 0, 0, 0}, Result::BadFrame},
                      BrokenHeader{"JustOverTheLimit", {0, 0, 4, 2, 0}, Result::Oversized},
                      BrokenHeader{"HugeLength", {0xff, 0xff, 0xff, 0xff}, Result::Oversized},
                      BrokenHeader{"UnknownKind", {0, 0, 0, 2, 9, 1}, Result::BadFrame},
                      BrokenHeader{"Truncated", {0, 0, 0, 9, 0, 1, 2}, Result::NeedMore}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NetWire, CausesSurviveTheWireAndUnknownOnesFallBack) {
    for (const auto cause :
         {DisconnectCause::DisconnectByServerLogic, DisconnectCause::ServerTimeout,
          DisconnectCause::ClientTimeout, DisconnectCause::Exception, DisconnectCause::DisconnectByServer,
          DisconnectCause::MaxCcuReached, DisconnectCause::DisconnectByOperationLimit}) {
        // None is not in the list, so a code that is not recognised shows up as a mismatch.
        EXPECT_EQ(causeFromWire(causeToWire(cause), DisconnectCause::None), cause);
    }
    EXPECT_EQ(causeFromWire(0, DisconnectCause::ClientTimeout), DisconnectCause::ClientTimeout);
    EXPECT_EQ(causeFromWire(250, DisconnectCause::Exception), DisconnectCause::Exception);
    // None does not come back as itself: reading its code gives the fallback.
    EXPECT_EQ(causeFromWire(causeToWire(DisconnectCause::None), DisconnectCause::Exception),
              DisconnectCause::Exception);
}

}  // namespace
}  // namespace jelly::realtime::net
