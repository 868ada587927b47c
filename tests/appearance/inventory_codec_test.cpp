#include "appearance/inventory_codec.h"

#include <gtest/gtest.h>

#include "appearance/nrbf_error.h"
#include "stream_builder.h"

namespace jelly::appearance {
namespace {

// 2020-01-02 03:04:05.
constexpr std::int64_t kSomeTicks = 637135310450000000LL;

Inventory changedRecord() {
    Inventory inv = Inventory::fresh(NetDateTime{kSomeTicks, 1});
    inv.hats.set(7, false);
    inv.hats.set(-3, true);
    inv.heads.set(40, false);
    inv.freeHeads.set(2, true);
    inv.isAppReview = true;
    inv.ads = -5;
    inv.reloadTimes = 2147483647;
    inv.reloadTimesReview = -2147483647 - 1;
    inv.exitButtonPressed = 3;
    inv.comeBackTimes = 12;
    return inv;
}

TEST(NetDateTime, StoresTicksInTheLowBitsAndKindInTheTopTwo) {
    // Kind 1 shifted to bit 62 is 0x4000000000000000; added to the ticks 0x08D78F306D3B0080 it
    // gives the value below.
    EXPECT_EQ((NetDateTime{kSomeTicks, 1}.raw()), 0x48D78F306D3B0080ull);
    EXPECT_EQ(NetDateTime::fromRaw(0x48D78F306D3B0080ull), (NetDateTime{kSomeTicks, 1}));
}

TEST(InventoryCodec, WritesTheFrameworkFormByteForByte) {
    Inventory fresh = Inventory::fresh(NetDateTime{kSomeTicks, 2});
    EXPECT_EQ(InventoryCodec::encode(fresh), test::buildInventoryStream(fresh));
    // A map that was never used has no pair array and a member list of its own.
    fresh.freeHeads = IntBoolMap();
    EXPECT_EQ(InventoryCodec::encode(fresh), test::buildInventoryStream(fresh));
    fresh.hats = IntBoolMap();
    EXPECT_EQ(InventoryCodec::encode(fresh), test::buildInventoryStream(fresh));
}

TEST(InventoryCodec, FreshMapsCountChangesAndBucketsAsTheLibraryMapDoes) {
    const Inventory fresh = Inventory::fresh(NetDateTime{});
    EXPECT_EQ(fresh.hats.version(), 13);
    EXPECT_EQ(fresh.hats.hashSize(), 17);
    EXPECT_EQ(fresh.heads.hashSize(), 17);
    EXPECT_EQ(fresh.freeHeads.hashSize(), 7);
}

TEST(InventoryCodec, ReadsBackEveryMember) {
    const Inventory inv = changedRecord();
    EXPECT_EQ(InventoryCodec::decode(InventoryCodec::encode(inv)), inv);
}

TEST(InventoryCodec, ReadsBackADateTimeOfEveryKind) {
    // The last tick of the year 9999, the largest value a .NET DateTime can hold.
    const std::int64_t maxTicks = 3155378975999999999LL;
    // Two bits hold the kind, so 0 to 3 covers all their patterns.
    for (std::uint8_t kind = 0; kind < 4; ++kind) {
        for (std::int64_t ticks : {std::int64_t{0}, kSomeTicks, maxTicks}) {
            Inventory inv = Inventory::fresh(NetDateTime{ticks, kind});
            const Inventory back = InventoryCodec::decode(InventoryCodec::encode(inv));
            EXPECT_EQ(back.leaveDateTime, inv.leaveDateTime) << "kind " << int(kind) << " ticks " << ticks;
        }
    }
}

TEST(InventoryCodec, IgnoresBytesAfterTheEndRecord) {
    const Inventory inv = changedRecord();
    std::vector<std::uint8_t> bytes = InventoryCodec::encode(inv);
    // What an older, longer record leaves behind when it is overwritten without being cut.
    std::vector<std::uint8_t> older = InventoryCodec::encode(Inventory::fresh(NetDateTime{}));
    older.insert(older.end(), 300, 0xFF);
    // Starting at byte 20 puts the leftover in the middle of a record. A decoder that read on
    // after the end record would meet bytes that make no sense there.
    bytes.insert(bytes.end(), older.begin() + 20, older.end());
    EXPECT_EQ(InventoryCodec::decode(bytes), inv);
}

// Forms that other writers produce, each of which must read as the same record.
struct FormCase {
    const char* name;
    test::StreamForm form;
};

class OtherWriters : public ::testing::TestWithParam<FormCase> {};

TEST_P(OtherWriters, ReadTheSameRecord) {
    Inventory inv = changedRecord();
    inv.freeHeads = IntBoolMap();  // never used: the three-member form, or four with no pairs
    const std::vector<std::uint8_t> bytes = test::buildInventoryStream(inv, GetParam().form);
    const Inventory back = InventoryCodec::decode(bytes);
    EXPECT_EQ(back, inv);
}

// Applies one change to a default form, so a case states only how it differs from the default. The
// parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
test::StreamForm form(void (*change)(test::StreamForm&)) {
    test::StreamForm f;
    change(f);
    return f;
}

// The suffix of each test name is FormCase::name, so names must be unique and made of letters,
// digits or underscores. "Framework" uses the default form unchanged.
INSTANTIATE_TEST_SUITE_P(
    Forms, OtherWriters,
    ::testing::Values(
        FormCase{"Framework", {}},
        FormCase{"Net20Library", form([](test::StreamForm& f) {
                     f.coreLibrary =
                         "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
                 })},
        FormCase{"OtherGameLibrary", form([](test::StreamForm& f) {
                     f.gameLibrary = "Game, Version=1.2.3.4, Culture=en, PublicKeyToken=ab";
                 })},
        FormCase{"OtherComparer", form([](test::StreamForm& f) {
                     f.comparerClass = "System.Collections.Generic.ObjectEqualityComparer`1";
                     f.shared_comparer = false;
                 })},
        FormCase{"PositiveIdsWithoutGaps", form([](test::StreamForm& f) { f.framework_ids = false; })},
        FormCase{"AlwaysFourMembers", form([](test::StreamForm& f) { f.always_four_members = true; })},
        FormCase{"CoreLibraryNames", form([](test::StreamForm& f) {
                     f.coreLibrary =
                         "System.Private.CoreLib, Version=4.0.0.0, Culture=neutral, "
                         "PublicKeyToken=7cec85d7bea7798e";
                     // Combines three differences in one stream, since the cases above change the
                     // library name, the ids and the member count separately.
                     f.framework_ids = false;
                     f.always_four_members = true;
                 })}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace jelly::appearance
