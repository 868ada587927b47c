#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace jelly::realtime {

// One unsigned byte, kept apart from 32-bit integers so the type survives the wire.
struct Byte {
    std::uint8_t value = 0;
    auto operator<=>(const Byte&) const = default;
};

class Value;
using ValueArray = std::vector<Value>;
using IntMap = std::map<std::int32_t, std::int32_t>;
// Player and room properties: key to value, ordered so that every walk is deterministic.
using Properties = std::map<std::string, Value>;

// The kinds a value can hold; the order matches the alternatives of Value's variant.
enum class ValueType : std::uint8_t { Null, Bool, Byte, Int, Float, String, IntToIntMap, Array };

// A value the game sends: null, bool, byte, 32-bit int, float, string, int-to-int map or array of values.
class Value {
  public:
    Value() = default;
    Value(bool v) : data_(v) {}
    Value(Byte v) : data_(v) {}
    Value(std::int32_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    // Doubles are narrowed: the game's numbers travel as 32-bit floats.
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(IntMap v) : data_(std::move(v)) {}
    Value(ValueArray v) : data_(std::move(v)) {}

    // Which alternative the value holds.
    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    // The held alternative when it is exactly T, else nullptr (no conversion: int 1 is not float 1.0).
    template <class T>
    const T* get() const {
        return std::get_if<T>(&data_);
    }
    // A byte, int or float read as a number; nothing for the other kinds.
    std::optional<double> number() const;
    // Readable form for logs and test messages, e.g. `[1, 2.5f, "a"]`.
    std::string toString() const;

    // Equal only when both kind and content are equal.
    bool operator==(const Value& other) const = default;

  private:
    std::variant<std::monostate, bool, Byte, std::int32_t, float, std::string, IntMap, ValueArray> data_;
};

// Readable name of a value kind ("int", "float", ...).
const char* valueTypeName(ValueType type);
// Readable form of a property table, e.g. `{C0: 1f, nameRoom: "ABCDEF"}`.
std::string propertiesToString(const Properties& properties);

}  // namespace jelly::realtime
