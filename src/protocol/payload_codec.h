#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>

#include "platform/realtime/value.h"
#include "protocol/payload_field.h"

namespace jelly::protocol {

// The payload of every typed message is its `fields()` list in order; these turn one into the value array
// the realtime codec carries and back, so no site reads a payload by position.
template <class Message>
constexpr std::size_t payloadSize() {
    return std::tuple_size_v<decltype(Message::fields())>;
}

// The kinds of the message's payload values, in order.
template <class Message>
constexpr std::array<realtime::ValueType, payloadSize<Message>()> payloadKinds() {
    std::array<realtime::ValueType, payloadSize<Message>()> kinds{};
    std::size_t i = 0;
    std::apply([&](const auto&... f) { ((kinds[i++] = f.kind), ...); }, Message::fields());
    return kinds;
}

// The bounds of each payload value (the full int range for values that are not ints or not bounded).
struct PayloadBounds {
    std::int32_t min;
    std::int32_t max;
};
template <class Message>
constexpr std::array<PayloadBounds, payloadSize<Message>()> payloadBounds() {
    std::array<PayloadBounds, payloadSize<Message>()> bounds{};
    std::size_t i = 0;
    std::apply(
        [&](const auto&... f) {
            ((bounds[i++] = PayloadBounds{f.min, f.max}), ...);
        },
        Message::fields());
    return bounds;
}

template <class Message>
realtime::ValueArray encodePayload(const Message& message) {
    realtime::ValueArray out;
    out.reserve(payloadSize<Message>());
    std::apply([&](const auto&... f) { (out.emplace_back(message.*(f.member)), ...); }, Message::fields());
    return out;
}

// The message a payload carries; nothing when a value is missing, extra, of another kind or out of bounds.
template <class Message>
std::optional<Message> decodePayload(const realtime::ValueArray& payload) {
    if (payload.size() != payloadSize<Message>()) return std::nullopt;
    Message message{};
    bool ok = true;
    std::size_t i = 0;
    auto read = [&](const auto& f) {
        using T = std::remove_cvref_t<decltype(message.*(f.member))>;
        const T* v = payload[i++].template get<T>();
        if (!v || !f.inRange(*v)) {
            ok = false;
            return;
        }
        message.*(f.member) = *v;
    };
    std::apply([&](const auto&... f) { (read(f), ...); }, Message::fields());
    if (!ok) return std::nullopt;
    return message;
}

}  // namespace jelly::protocol
