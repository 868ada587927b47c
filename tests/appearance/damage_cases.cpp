/*
 * Builds a sound inventory file in memory and a table of ways to break it. Each entry finds its
 * target by byte pattern, overwrites a few bytes in place, and names words the reader's error must
 * contain. Patterns and offsets follow the encoder's exact layout, so a change to the encoded form
 * means checking them again. The lambdas expect the undamaged bytes of realFile() and are meant
 * for one use per copy.
 */
#include "damage_cases.h"

#include <algorithm>
#include <stdexcept>

#include "appearance/inventory_codec.h"

namespace jelly::appearance::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the offset of the first match. A missing pattern throws instead of returning the end, so a
// changed layout stops the test rather than damaging some other place.
std::size_t find(const Bytes& bytes, const Bytes& pattern) {
    auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (it == bytes.end()) throw std::logic_error("pattern not in the file");
    return static_cast<std::size_t>(it - bytes.begin());
}

// Overwrites four bytes, lowest first, without growing the buffer: 1000 (0x3E8) becomes E8 03 00
// 00. The caller must leave room for four bytes after `at`.
void putI32(Bytes& bytes, std::size_t at, std::int32_t v) {
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
}

// Bytes without a length prefix. "Inventory" is nine bytes long, so a match plus 9 is the field
// after the name, and a match minus 1 is its length byte.
Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

Bytes realFile() {
    return InventoryCodec::encode(Inventory::fresh(NetDateTime{637135022450000000LL, 2}));
}

std::vector<DamageCase> damageCases() {
    // Offset 9 in the second case skips the header's kind byte and two four-byte ids, which puts
    // the 2 in the major version.
    return {
        {"NotAStream", [](Bytes& b) { b[0] = 0x05; }, "not with its header"},
        {"OtherFormatVersion", [](Bytes& b) { putI32(b, 9, 2); }, "format version 2.0"},
        {"UnknownRecordKind",
         [](Bytes& b) {
             b[find(b, {0x04, 3, 0, 0, 0})] = 0x2A;
         },
         "unknown record kind 42"},
        {"MethodCallRecord",
         [](Bytes& b) {
             b[find(b, {0x04, 3, 0, 0, 0})] = 0x15;
         },
         "unknown record kind 21"},
        {"ValueRecordAtTopLevel",
         [](Bytes& b) {
             b[find(b, {0x04, 3, 0, 0, 0})] = 0x09;
         },
         "top level"},
        {"MemberCountPastTheEnd", [](Bytes& b) { putI32(b, find(b, text("Inventory")) + 9, 0x7FFFFFF0); },
         "claims"},
        {"ArrayLongerThanItsElements",
         [](Bytes& b) {
             // The ten matched bytes end just before the length. Claiming 1000 elements makes the
             // reader run on into the end record, kind 11.
             putI32(b, find(b, {0x07, 7, 0, 0, 0, 0, 1, 0, 0, 0}) + 10, 1000);
         },
         "record kind 11 cannot stand as a value"},
        {"HugeArrayLength",
         [](Bytes& b) {
             putI32(b, find(b, {0x07, 7, 0, 0, 0, 0, 1, 0, 0, 0}) + 10, 0x7FFFFFFF);
         },
         "more than"},
        {"ReferenceToAnIdThatNeverComes",
         [](Bytes& b) {
             putI32(b, find(b, {0x09, 5, 0, 0, 0}) + 1, 99);
         },
         "object id 99 never comes"},
        {"PointsBackToNoClass",
         [](Bytes& b) {
             putI32(b, find(b, {0x01, 4, 0, 0, 0, 3, 0, 0, 0}) + 5, 77);
         },
         "no earlier class"},
        {"RepeatedId",
         [](Bytes& b) {
             putI32(b, find(b, {0x01, 4, 0, 0, 0, 3, 0, 0, 0}) + 1, 3);
         },
         "repeats object id 3"},
        {"KeyGivenTwice",
         [](Bytes& b) {
             // The pattern is kind 1, id -13 and class id -12, nine bytes in all; the entry's key
             // comes next.
             putI32(b, find(b, {0x01, 0xF3, 0xFF, 0xFF, 0xFF, 0xF4, 0xFF, 0xFF, 0xFF}) + 9, 1);
         },
         "holds key 1 twice"},
        {"RootOfAnotherClass", [](Bytes& b) { b[find(b, text("Inventory")) + 8] = 'x'; }, "not an Inventory"},
        {"MemberOfAnotherType",
         [](Bytes& b) {
             b[find(b, {1, 8, 13, 8, 8, 8, 8})] = 2;
         },
         "is not a boolean"},
        {"UnknownPrimitiveType",
         [](Bytes& b) {
             b[find(b, {1, 8, 13, 8, 8, 8, 8})] = 4;
         },
         "unknown primitive type 4"},
        {"DateTimePastTheYear9999",
         [](Bytes& b) {
             // Offset 35 is the upper half of the date. 0x3FFFFFFF leaves the two kind bits at
             // zero and sets the upper tick bits, far past the last valid tick.
             putI32(b, find(b, {1, 8, 13, 8, 8, 8, 8}) + 35, 0x3FFFFFFF);
         },
         "beyond the year 9999"},
        {"StringLengthOverlong", [](Bytes& b) { b[find(b, text("Inventory")) - 1] = 0xFF; }, "string"},
        {"NoEndRecord", [](Bytes& b) { b.pop_back(); }, "before its end record"},
    };
}

}  // namespace jelly::appearance::test
