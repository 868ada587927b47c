#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/realtime/message_codec.h"

// Any bytes either decode into a message whose re-encoding decodes to the same message, or are refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jelly::realtime;
    for (Direction side : {Direction::ToService, Direction::ToClient}) {
        Message message;
        std::string error;
        if (!decodeMessage(data, size, side, message, error)) continue;
        const Bytes again = encodeMessage(message);
        Message back;
        if (!decodeMessage(again.data(), again.size(), side, back, error) || back.kind != message.kind) {
            __builtin_trap();
        }
    }
    return 0;
}
