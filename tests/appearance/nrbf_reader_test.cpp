/*
 * Checks that the stream reader turns bad input into an NrbfError with a useful message. Damaged
 * and shortened inventory files go through InventoryCodec::decode, while hand-built streams go
 * straight to NrbfReader::read to reach records an inventory does not use. The hand-built ones
 * share a header from the fixture, and each test adds its records after it.
 */
#include "appearance/nrbf_reader.h"

#include <gtest/gtest.h>

#include "appearance/byte_writer.h"
#include "appearance/inventory_codec.h"
#include "appearance/nrbf_error.h"
#include "damage_cases.h"

namespace jelly::appearance {
namespace {

// Catches NrbfError alone, so any other exception escapes and fails the test. The text for a clean
// read matches no expected message.
std::string decodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        InventoryCodec::decode(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "(read without error)";
}

TEST(NrbfReader, RejectsEachKindOfDamageNamingTheOffset) {
    for (const test::DamageCase& c : test::damageCases()) {
        std::vector<std::uint8_t> bytes = test::realFile();
        c.damage(bytes);
        const std::string message = decodeError(bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(message.rfind("at offset ", 0), 0u) << c.name << ": " << message;
    }
}

TEST(NrbfReader, RejectsARealFileTruncatedAtEveryOffset) {
    const std::vector<std::uint8_t> bytes = test::realFile();
    // No shorter length can pass, because the end record is the file's last byte. Length 0, an
    // empty file, is included.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(InventoryCodec::decode(cut), NrbfError) << "cut at " << n;
    }
}

// Hand-made streams for what the inventory file never holds but a damaged or hostile file may.
class HandMade : public ::testing::Test {
  protected:
    // Writes the 17-byte header: kind 0, root id 1, header id -1 and version 1.0. The root id is
    // why the tests give their first array id 1.
    HandMade() {
        w.u8(0);
        w.i32(1);
        w.i32(-1);
        w.i32(1);
        w.i32(0);
    }
    std::string error() {
        try {
            NrbfReader::read(w.bytes());
        } catch (const NrbfError& e) {
            return e.what();
        }
        return "(read without error)";
    }
    // Writes only the array's head. The caller must add the elements, and the length is a claim
    // that may be false.
    void objectArray(std::int32_t id, std::int32_t length) {
        w.u8(16);
        w.i32(id);
        w.i32(length);
    }
    ByteWriter w;
};

TEST_F(HandMade, RecordsNestedTooDeep) {
    // Each array's single element is the next array, so the nesting goes two levels past the
    // limit.
    for (int i = 1; i <= NrbfReader::kMaxDepth + 2; ++i) objectArray(i, 1);
    EXPECT_NE(error().find("nested more than"), std::string::npos) << error();
}

TEST_F(HandMade, ARunOfNullsLongerThanTheArray) {
    objectArray(1, 2);
    w.u8(13);
    // Five nulls are announced for an array with two places.
    w.u8(5);
    w.u8(11);
    EXPECT_NE(error().find("overruns"), std::string::npos) << error();
}

TEST_F(HandMade, APrimitiveArrayLongerThanTheBytesLeft) {
    w.u8(15);
    w.i32(1);
    // 1000 integers of 8 bytes need 8000 bytes, but only 9 follow the type byte.
    w.i32(1000);
    w.u8(9);  // 64-bit integers
    w.u64(0);
    w.u8(11);
    EXPECT_NE(error().find("runs past the end"), std::string::npos) << error();
}

TEST_F(HandMade, NullsAndPrimitivesInAnObjectArrayAreRead) {
    objectArray(1, 300);
    w.u8(8);  // a typed primitive
    w.u8(8);
    w.i32(42);
    w.u8(14);  // a long run of nulls
    // Index 0 holds 42, this run fills 1 to 298 and the single null below fills 299, which makes
    // up the 300 declared.
    w.i32(298);
    w.u8(10);
    w.u8(11);
    const NrbfGraph g = NrbfReader::read(w.bytes());
    const NrbfObject& array = g.at(1, 0);
    ASSERT_EQ(array.values.size(), 300u);
    EXPECT_EQ(array.values[0].bits, 42u);
    EXPECT_EQ(array.values[299].kind, NrbfValue::Kind::Null);
}

TEST(NrbfReaderLimits, RefusesAStreamLargerThanAnyRecordBeforeReadingIt) {
    const std::vector<std::uint8_t> huge(NrbfReader::kMaxStreamBytes + 1, 0);
    EXPECT_THROW(NrbfReader::read(huge), NrbfError);
}

}  // namespace
}  // namespace jelly::appearance
