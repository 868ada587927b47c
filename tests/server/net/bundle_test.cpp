/*
 * Packs messages into one bundle with appendBundled and walks it back with nextBundled through
 * readAll. Whole messages must return unchanged and in order, and a damaged tail must end the walk
 * without costing the messages before it.
 */
#include <gtest/gtest.h>

#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {
namespace {

std::vector<Bytes> readAll(const Bytes& bundle) {
    std::vector<Bytes> out;
    const std::uint8_t* at = bundle.data();
    const std::uint8_t* message = nullptr;
    std::size_t size = 0;
    // The cap of 100 ends the loop even if nextBundled keeps succeeding without moving `at`
    // forward.
    for (int n = 0; n < 100 && nextBundled(at, bundle.data() + bundle.size(), message, size); ++n) {
        out.emplace_back(message, message + size);
    }
    return out;
}

TEST(Bundle, MessagesOfEverySizeComeBackInOrder) {
    // 127 is the largest length that fits in seven bits, 128 the first that does not.
    const std::vector<Bytes> messages{Bytes{1}, Bytes(127, 2), Bytes(128, 3), Bytes(20000, 4)};
    Bytes bundle;
    for (const Bytes& m : messages) appendBundled(bundle, m.data(), m.size());
    EXPECT_EQ(readAll(bundle), messages);
}

TEST(Bundle, ACutOrEmptyMessageEndsTheBundleAfterTheWholeOnes) {
    Bytes bundle;
    const Bytes whole{9, 9};
    appendBundled(bundle, whole.data(), whole.size());
    Bytes cut = bundle;
    const Bytes longer(300, 5);
    appendBundled(cut, longer.data(), longer.size());
    // One missing byte is enough: nothing of the 300-byte message may come out.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(readAll(cut), std::vector<Bytes>{whole});
    Bytes empty = bundle;
    empty.push_back(0);
    empty.push_back(1);
    EXPECT_EQ(readAll(empty), std::vector<Bytes>{whole});
    // A length that never ends.
    Bytes endless = bundle;
    endless.insert(endless.end(), 6, 0xff);
    EXPECT_EQ(readAll(endless), std::vector<Bytes>{whole});
}

}  // namespace
}  // namespace jelly::realtime::net
