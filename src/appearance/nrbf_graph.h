#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jelly::appearance {

// Record kinds of the binary stream, by their leading byte.
enum class RecordKind : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member's type is described in a class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive value types; 4 is not used by the format.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// One member or array element: nothing, a primitive, or the id of an object record.
struct NrbfValue {
    enum class Kind { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    std::uint64_t bits = 0;  // fixed-size primitives, little-endian as read
    std::string text;        // Char and Decimal primitives
    std::int32_t id = 0;     // Reference
    std::size_t offset = 0;  // where the value starts in the stream
};

// A class's name and member list, shared by every record that points back to it.
struct NrbfClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<BinaryType> memberTypes;          // empty when the record carries no types
    std::vector<PrimitiveType> memberPrimitives;  // per member; Null unless Primitive or PrimitiveArray
    std::vector<std::string> memberClassNames;    // per member; set for SystemClass and Class
    std::optional<std::int32_t> libraryId;        // absent for classes of the base class library
};

// One object of the stream: a class instance, an array or a string.
struct NrbfObject {
    enum class Kind { Class, Array, String };
    Kind kind = Kind::Class;
    RecordKind record = RecordKind::ClassWithMembersAndTypes;
    std::size_t offset = 0;
    std::shared_ptr<const NrbfClassInfo> classInfo;  // Class
    std::vector<NrbfValue> values;                   // Class members in declared order, or Array elements
    std::string text;                                // String
};

// Everything a stream holds up to its end record, with every reference checked to resolve.
struct NrbfGraph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, NrbfObject> objects;
    std::map<std::int32_t, std::string> libraries;
    std::size_t endOffset = 0;  // offset just past the end record; later bytes are ignored

    // The object with this id; throws NrbfError (naming the offset) when it is missing.
    const NrbfObject& at(std::int32_t id, std::size_t offset) const;
};

}  // namespace jelly::appearance
