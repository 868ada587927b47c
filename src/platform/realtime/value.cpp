/*
 * Reads a Value as a number and renders values, kinds and property tables as text. Value::toString
 * picks its branch by type(), which is the variant's index, and then dereferences get<T>()
 * unchecked, so the enum order and the variant's alternatives must stay in step. Arrays recurse
 * through toString, and propertiesToString calls it for each entry.
 */
#include "platform/realtime/value.h"

#include <cstdio>

namespace jelly::realtime {

// A bool or a null gives nullopt, not 0. Both 32-bit ints and floats fit exactly in a double, so
// nothing is rounded.
std::optional<double> Value::number() const {
    if (const auto* b = get<Byte>()) return b->value;
    if (const auto* i = get<std::int32_t>()) return *i;
    if (const auto* f = get<float>()) return *f;
    return std::nullopt;
}

std::string Value::toString() const {
    switch (type()) {
        case ValueType::Null:
            return "null";
        case ValueType::Bool:
            return *get<bool>() ? "true" : "false";
        case ValueType::Byte:
            return std::to_string(get<Byte>()->value) + "b";
        case ValueType::Int:
            return std::to_string(*get<std::int32_t>());
        case ValueType::Float: {
            char text[32];
            // %g keeps six significant digits, so 2.5 gives 2.5f and 1234567 gives 1.23457e+06f,
            // which fits easily in the buffer.
            std::snprintf(text, sizeof text, "%gf", static_cast<double>(*get<float>()));
            return text;
        }
        case ValueType::String:
            return "\"" + *get<std::string>() + "\"";
        case ValueType::IntToIntMap: {
            std::string out = "{";
            for (const auto& [k, v] : *get<IntMap>()) {
                // Before the first pair the text is just the brace, so a size above 1 means a
                // separator is due.
                if (out.size() > 1) out += ", ";
                out += std::to_string(k) + ": " + std::to_string(v);
            }
            return out + "}";
        }
        case ValueType::Array: {
            std::string out = "[";
            for (const auto& v : *get<ValueArray>()) {
                if (out.size() > 1) out += ", ";
                out += v.toString();
            }
            return out + "]";
        }
    }
    return "?";
}

const char* valueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Null:
            return "null";
        case ValueType::Bool:
            return "bool";
        case ValueType::Byte:
            return "byte";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::IntToIntMap:
            return "int map";
        case ValueType::Array:
            return "array";
    }
    return "?";
}

std::string propertiesToString(const Properties& properties) {
    std::string out = "{";
    for (const auto& [key, value] : properties) {
        if (out.size() > 1) out += ", ";
        out += key + ": " + value.toString();
    }
    return out + "}";
}

}  // namespace jelly::realtime
