#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/realtime/value.h"

namespace jelly::protocol {

// The kind a payload value of C++ type T travels as.
template <class T>
constexpr realtime::ValueType kindOf();
template <>
constexpr realtime::ValueType kindOf<std::int32_t>() {
    return realtime::ValueType::Int;
}
template <>
constexpr realtime::ValueType kindOf<bool>() {
    return realtime::ValueType::Bool;
}
template <>
constexpr realtime::ValueType kindOf<std::string>() {
    return realtime::ValueType::String;
}
template <>
constexpr realtime::ValueType kindOf<realtime::IntMap>() {
    return realtime::ValueType::IntToIntMap;
}

// One value of a message's payload: the member it fills and, for an int, the bounds a received value must
// lie in or the whole message is malformed.
template <class Message, class T>
struct PayloadField {
    T Message::*member;
    std::string_view name;
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();

    static constexpr realtime::ValueType kind = kindOf<T>();
    bool inRange(const T& v) const {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return v >= min && v <= max;
        else
            return true;
    }
};

template <class Message, class T>
constexpr PayloadField<Message, T> field(T Message::*member, std::string_view name) {
    return {member, name};
}
template <class Message>
constexpr PayloadField<Message, std::int32_t> field(std::int32_t Message::*member, std::string_view name,
                                                    std::int32_t min, std::int32_t max) {
    return {member, name, min, max};
}

}  // namespace jelly::protocol
