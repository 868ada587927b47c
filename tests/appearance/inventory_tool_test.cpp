/*
 * Runs the inventory tool in-process against a temporary folder and checks its exit code, its two
 * output streams and the files it leaves. Without a path the tool works on the game's own file;
 * with one it works on that file alone. Plain runs only print, while resave runs print first and
 * then write. Both failure tests try each mode, since neither may create or change a file.
 */
#include "appearance/inventory_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "appearance/inventory_codec.h"
#include "byte_files.h"
#include "damage_cases.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

class InventoryTool : public ::testing::Test {
  protected:
    // Empties both streams first, so what a test reads comes from the latest run alone, also
    // inside loops.
    int run(std::optional<std::filesystem::path> file, bool resave) {
        out.str("");
        err.str("");
        return runInventoryTool(file, resave, folders, out, err);
    }
    std::filesystem::path gameFile() const { return folders.data / "inv.dat"; }

    jelly::test::TempFolder root{"jelly-appearance"};
    // Built from root, so it must stay declared after it: members are initialised in declaration
    // order.
    engine::Folders folders = engine::Folders::under(root.path());
    std::ostringstream out, err;
};

// Only one hat and the date are set. The other values in the expected JSON, such as reloadTimes 10
// and reloadTimesReview 8, are the defaults of a plain Inventory.
Inventory exampleRecord() {
    Inventory inv;
    inv.hats.set(1, true);
    inv.leaveDateTime = NetDateTime{637135022450000000LL, 1};
    return inv;
}

TEST_F(InventoryTool, PrintsTheGamesOwnFileAsOneJsonObject) {
    std::filesystem::create_directories(folders.data);
    test::writeBytes(gameFile(), InventoryCodec::encode(exampleRecord()));
    ASSERT_EQ(run(std::nullopt, false), 0) << err.str();
    // Compared as a whole, so member order, spacing and the final newline are part of what the
    // tool promises.
    EXPECT_EQ(out.str(),
              "{\"hats\":{\"1\":true},\"heads\":{},\"FreeHeads\":{},\"isAppReview\":false,\"ads\":0,"
              "\"leaveDateTime\":{\"ticks\":637135022450000000,\"kind\":\"Utc\"},\"reloadTimes\":10,"
              "\"reloadTimesReview\":8,\"exitButtonPressed\":0,\"ComeBackTimes\":0}\n");
}

TEST_F(InventoryTool, ShowsKeysInAscendingOrderAndEveryKind) {
    const std::filesystem::path file = root.path() / "other.dat";
    // Both 2 and 3 print as "Local", as the two stored bits have four patterns but .NET has three
    // kind names.
    const std::pair<std::uint8_t, const char*> kinds[] = {
        {0, "Unspecified"}, {1, "Utc"}, {2, "Local"}, {3, "Local"}};
    for (const auto& [kind, name] : kinds) {
        Inventory inv = exampleRecord();
        // Keys go in as 1, 10, -2 and must come out as -2, 1, 10, so insertion order cannot pass.
        inv.hats.set(10, false);
        inv.hats.set(-2, true);
        inv.leaveDateTime.kind = kind;
        test::writeBytes(file, InventoryCodec::encode(inv));
        ASSERT_EQ(run(file, false), 0) << err.str();
        EXPECT_NE(out.str().find("\"hats\":{\"-2\":true,\"1\":true,\"10\":false}"), std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find(std::string("\"kind\":\"") + name + "\""), std::string::npos) << out.str();
    }
}

TEST_F(InventoryTool, ResavePrintsTheRecordAsReadThenSavesItAsTheGameLoadsIt) {
    Inventory inv = exampleRecord();
    inv.hats.set(3, false);
    const std::filesystem::path file = root.path() / "copy.dat";
    test::writeBytes(file, InventoryCodec::encode(inv));
    ASSERT_EQ(run(file, true), 0) << err.str();
    // Output shows hat 3 as the file had it, false. The saved file has it true, because loading
    // marks each stored hat as owned.
    EXPECT_NE(out.str().find("\"3\":false"), std::string::npos) << out.str();
    const Inventory saved = InventoryCodec::decode(test::readBytes(file));
    EXPECT_TRUE(saved.hats.get(3));
    EXPECT_EQ(saved.leaveDateTime, inv.leaveDateTime);
    // A resave with an explicit path writes back to that path and does not create the game's file.
    EXPECT_FALSE(std::filesystem::exists(gameFile()));
}

TEST_F(InventoryTool, AMissingFileIsReportedAndNotCreated) {
    for (bool resave : {false, true}) {
        EXPECT_NE(run(std::nullopt, resave), 0);
        // The message must name the full path even though none was given, so the user learns where
        // the tool looked.
        EXPECT_NE(err.str().find(gameFile().string()), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
        EXPECT_FALSE(std::filesystem::exists(gameFile()));
    }
}

TEST_F(InventoryTool, ADamagedFileIsReportedAndLeftAsItWas) {
    const std::filesystem::path file = root.path() / "bad.dat";
    std::vector<std::uint8_t> bytes = test::realFile();
    // Half a file has no end record, so decoding fails part way. Nothing may be printed by then,
    // and with resave the file must keep its bytes rather than be replaced by a fresh record.
    bytes.resize(bytes.size() / 2);
    test::writeBytes(file, bytes);
    for (bool resave : {false, true}) {
        EXPECT_NE(run(file, resave), 0);
        EXPECT_NE(err.str().find(file.string() + ": damaged: at offset "), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
        EXPECT_EQ(test::readBytes(file), bytes);
    }
}

}  // namespace
}  // namespace jelly::appearance
