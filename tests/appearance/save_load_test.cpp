#include "appearance/save_load.h"

#include <gtest/gtest.h>

#include "appearance/inventory_codec.h"
#include "byte_files.h"
#include "damage_cases.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

// Used both as the clock and in the expected record, so a fresh record compares equal including
// its date.
constexpr NetDateTime kMadeAt{637135022450000000LL, 2};

class SaveLoadTest : public ::testing::Test {
  protected:
    SaveLoad make() {
        return SaveLoad(log, folder.path(), [] { return kMadeAt; });
    }
    std::filesystem::path file() const { return folder.path() / "inv.dat"; }
    static Inventory fresh() { return Inventory::fresh(kMadeAt); }

    jelly::test::TempFolder folder{"jelly-appearance"};
    // Shared by the SaveLoads of one test, so loops clear it before counting lines.
    engine::Log log{"test", engine::LogLevel::Error, nullptr};
};

TEST_F(SaveLoadTest, FirstRunCreatesNoFileUntilSomethingIsSaved) {
    SaveLoad s = make();
    s.load(false);
    s.load(true);
    EXPECT_EQ(s.savedGame.inventory, fresh());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(log.lines().empty());
    s.unlockHat(5);
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SaveLoadTest, ALoadReplacesTheRecordWithTheFilesAndMarksHatsAndHeadsOwned) {
    Inventory stored = fresh();
    stored.hats = IntBoolMap();
    stored.hats.set(2, false);
    stored.hats.set(9, true);
    stored.heads = IntBoolMap();
    stored.heads.set(4, false);
    stored.freeHeads.set(3, true);
    stored.exitButtonPressed = 6;
    test::writeBytes(file(), InventoryCodec::encode(stored));

    SaveLoad s = make();
    s.load(false);
    const Inventory& got = s.savedGame.inventory;
    // Only the entries the file holds, each one owned; free heads stay as stored.
    EXPECT_EQ(got.hats.entries(), (std::map<std::int32_t, bool>{{2, true}, {9, true}}));
    EXPECT_EQ(got.heads.entries(), (std::map<std::int32_t, bool>{{4, true}}));
    EXPECT_EQ(got.freeHeads.entries(), stored.freeHeads.entries());
    EXPECT_EQ(got.exitButtonPressed, 6);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveLoadTest, UnlocksAreSavedAtOnce) {
    {
        SaveLoad s = make();
        s.unlockHat(20);
        s.unlockHead(2, true);
        s.unlockHead(30, false);
    }
    SaveLoad again = make();
    again.load(false);
    const Inventory& got = again.savedGame.inventory;
    EXPECT_TRUE(got.hats.get(20));
    EXPECT_TRUE(got.heads.get(30));
    EXPECT_TRUE(got.freeHeads.get(2));
    EXPECT_FALSE(got.freeHeads.contains(30));
}

TEST_F(SaveLoadTest, EachKindOfDamageGivesAFreshRecordAndTheLogLine) {
    for (const test::DamageCase& c : test::damageCases()) {
        std::vector<std::uint8_t> bytes = test::realFile();
        c.damage(bytes);
        test::writeBytes(file(), bytes);
        log.clear();
        SaveLoad s = make();
        s.savedGame.inventory.ads = 77;
        s.load(false);
        EXPECT_EQ(s.savedGame.inventory, fresh()) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].text.rfind("There was an issue loading inventoryat offset ", 0), 0u)
            << log.lines()[0].text;
    }
}

TEST_F(SaveLoadTest, ARealFileCutAtEveryOffsetGivesAFreshRecord) {
    const std::vector<std::uint8_t> bytes = test::realFile();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        test::writeBytes(
            file(), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        log.clear();
        SaveLoad s = make();
        s.savedGame.inventory.ads = 77;
        s.load(false);
        ASSERT_EQ(s.savedGame.inventory, fresh()) << "cut at " << n;
        ASSERT_TRUE(log.contains("There was an issue loading inventory")) << "cut at " << n;
    }
}

TEST_F(SaveLoadTest, AFileWithTrailingBytesOfAnOlderRecordStillLoads) {
    Inventory stored = fresh();
    stored.ads = 3;
    std::vector<std::uint8_t> bytes = InventoryCodec::encode(stored);
    bytes.insert(bytes.end(), {0x07, 0x0B, 0x00, 0x01, 0xFF});
    test::writeBytes(file(), bytes);
    SaveLoad s = make();
    s.load(false);
    EXPECT_EQ(s.savedGame.inventory.ads, 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveLoadTest, SaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    std::vector<std::uint8_t> longer = InventoryCodec::encode(fresh());
    longer.insert(longer.end(), 5000, 0xAB);
    test::writeBytes(file(), longer);
    SaveLoad s = make();
    ASSERT_TRUE(s.save());
    EXPECT_EQ(test::readBytes(file()), InventoryCodec::encode(s.savedGame.inventory));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SaveLoadTest, AFailedSaveLogsTheLineAndKeepsTheRecord) {
    // The data folder is a plain file, so nothing can be created in it.
    const std::filesystem::path blocker = folder.path() / "blocker";
    test::writeBytes(blocker, {1, 2, 3});
    SaveLoad s(log, blocker, [] { return kMadeAt; });
    s.unlockHat(40);
    EXPECT_TRUE(s.savedGame.inventory.hats.get(40));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("There was an issue saving inventory", 0), 0u) << log.lines()[0].text;
    EXPECT_EQ(test::readBytes(blocker), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SaveLoadTest, ADamagedFileIsKeptAsBadBeforeTheNextSaveReplacesIt) {
    std::vector<std::uint8_t> damaged = test::realFile();
    damaged.resize(damaged.size() / 2);
    test::writeBytes(file(), damaged);
    SaveLoad s = make();
    s.load(false);
    EXPECT_EQ(s.savedGame.inventory, fresh());
    const std::filesystem::path bad = folder.path() / "inv.dat.bad";
    ASSERT_TRUE(std::filesystem::exists(bad));
    EXPECT_EQ(test::readBytes(bad), damaged);
    EXPECT_TRUE(s.takeProblem().empty()) << "damage is told in the log only";
    s.unlockHat(2);
    EXPECT_EQ(test::readBytes(file()), InventoryCodec::encode(s.savedGame.inventory));
    EXPECT_EQ(test::readBytes(bad), damaged) << "the copy outlives the save";
}

TEST_F(SaveLoadTest, AFileThatCannotBeReadIsToldOnceAndNeverSavedOver) {
    // A folder where the file should be: it is there, but reading it fails without its bytes being damaged.
    std::filesystem::create_directories(file() / "inside");
    SaveLoad s = make();
    s.savedGame.inventory.ads = 77;
    s.load(false);
    EXPECT_EQ(s.savedGame.inventory, fresh());
    EXPECT_TRUE(log.contains("There was an issue loading inventory"));
    const std::string problem = s.takeProblem();
    EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
    EXPECT_TRUE(s.takeProblem().empty()) << "told once";
    s.load(false);
    EXPECT_TRUE(s.takeProblem().empty()) << "told once per program";
    EXPECT_FALSE(s.savingAllowed());
    s.unlockHat(2);
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_TRUE(std::filesystem::exists(file() / "inside")) << "nothing was written over it";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "inv.dat.bad"));
}

}  // namespace
}  // namespace jelly::appearance
