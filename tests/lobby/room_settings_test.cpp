#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/room_rule_values.h"
#include "lobby/room_creation.h"
#include "lobby/room_rules_sync.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/log.h"
#include "support/temp_folder.h"

namespace jelly::lobby {
namespace {

using realtime::Properties;
using realtime::Value;

class RoomSettingsTest : public ::testing::Test {
  protected:
    jelly::test::TempFolder folder_{"jelly-lobby"};
    // Built from folder_, so it has to stay declared after it.
    std::filesystem::path file_ = folder_ / "settings.json";
    engine::Log log_{"test", engine::LogLevel::Error, nullptr};
};

TEST_F(RoomSettingsTest, EmptyLocalSettingsGiveTheDefaultsInTableOrder) {
    engine::LocalSettings settings(file_, log_);
    auto t = buildCreationTable(settings, "Ana", "ABCDEF");
    // The sequence itself is under test, so the table is compared position by position here,
    // before propertyTable turns it into lookups by name.
    const char* order[] = {"Mision_Normal",
                           "Mision_Quick",
                           "inovision",
                           "desvision",
                           "detectivepoints",
                           "deserterpoints",
                           "rechargetime",
                           "complex",
                           "normal",
                           "discusstime",
                           "votetime",
                           "startnewdiscuss",
                           "deserters",
                           "Nickname",
                           "penalizacion",
                           "enabledet",
                           "C0",
                           "C1",
                           "C2",
                           "C3",
                           "nameRoom"};
    ASSERT_EQ(t.size(), std::size(order));
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].first, order[i]);
    RoomCreation r;
    r.properties = t;
    auto p = r.propertyTable();
    // The literal's type matters: the two Mision entries are 32-bit integers, while the rules
    // checked below are floats.
    EXPECT_EQ(p["Mision_Normal"], Value(std::int32_t{1}));
    EXPECT_EQ(p["Mision_Quick"], Value(std::int32_t{3}));
    EXPECT_EQ(p["desvision"], Value(1.25f));
    EXPECT_EQ(p["inovision"], Value(1.0f));
    EXPECT_EQ(p["rechargetime"], Value(20.0f));
    EXPECT_EQ(p["normal"], Value(2.0f));
    EXPECT_EQ(p["discusstime"], Value(35.0f));
    EXPECT_EQ(p["votetime"], Value(45.0f));
    EXPECT_EQ(p["startnewdiscuss"], Value(25.0f));
    for (auto k : {"C0", "C1", "C2", "C3"}) EXPECT_EQ(p[k], Value(1.0f)) << k;
    EXPECT_EQ(p["Nickname"], Value("Ana"));
    EXPECT_EQ(p["nameRoom"], Value("ABCDEF"));
    // A creation table carries no customroom entry; that marker belongs to later changes, where
    // ApplyChange depends on it.
    EXPECT_EQ(p.count("customroom"), 0u);
}

TEST_F(RoomSettingsTest, StoredSettingsAreUsedAndMirrorsFollowThem) {
    engine::LocalSettings settings(file_, log_);
    // C0 repeats deserters (2), C1 penalizacion (0) and C3 isPublic (0). C2 stays at 1 because
    // none of the four values stored here feeds it.
    settings.setFloat("deserters", 2);
    settings.setFloat("penalizacion", 0);
    settings.setFloat("isPublic", 0);
    settings.setFloat("votetime", 90);
    auto r = makeRoomCreation(settings, "Ana", "QWERTY");
    auto p = r.propertyTable();
    EXPECT_EQ(p["deserters"], Value(2.0f));
    EXPECT_EQ(p["C0"], Value(2.0f));
    EXPECT_EQ(p["C1"], Value(0.0f));
    EXPECT_EQ(p["C2"], Value(1.0f));
    EXPECT_EQ(p["C3"], Value(0.0f));
    EXPECT_EQ(p["votetime"], Value(90.0f));
    EXPECT_EQ(r.maxPlayers, 10);
    EXPECT_TRUE(r.isOpen && r.isVisible && r.publishToAll);
    EXPECT_EQ(r.lobbyName, "customLobby");
    EXPECT_EQ(r.lobbyKeys, (std::vector<std::string>{"C0", "C1", "C2", "C3", "Nickname", "nameRoom"}));
}

TEST(RoomRulesSyncCopy, StartsAtOneWithTheRanges) {
    core::RoomRuleValues d;
    EXPECT_EQ(d.ruleValues.size(), 13u);
    for (const auto& [k, v] : d.ruleValues) EXPECT_EQ(v, 1.0f) << k;
    EXPECT_EQ(d.ruleRanges["inovision"], (std::array<float, 3>{0.5f, 1.5f, 0.25f}));
    EXPECT_EQ(d.ruleRanges["votetime"], (std::array<float, 3>{10, 90, 5}));
}

TEST(RoomRulesSyncCopy, LoadStopsAtTheFirstRuleThatIsNotAFloat) {
    core::RoomRuleValues d;
    Properties room = {{"deserters", 2.0f},
                       {"inovision", 0.5f},
                       {"desvision", std::int32_t{1}},
                       {"detectivepoints", 2.0f},
                       {"votetime", 90.0f}};
    EXPECT_EQ(RoomRulesSync::loadRules(d, room), 2);
    EXPECT_EQ(d.ruleValues["deserters"], 2.0f);
    EXPECT_EQ(d.ruleValues["inovision"], 0.5f);
    EXPECT_EQ(d.ruleValues["desvision"], 1.0f);
    EXPECT_EQ(d.ruleValues["detectivepoints"], 1.0f);
    EXPECT_EQ(d.ruleValues["votetime"], 1.0f);
}

TEST(RoomRulesSyncCopy, OnlyEditorChangesReachTheCopy) {
    struct Case {
        const char* what;
        Properties change;
        float votetime;
        float deserters;
    };
    const Case cases[] = {
        {"public switch alone", {{"C3", std::int32_t{0}}}, 1, 1},
        {"mirror alone", {{"C0", 2.0f}}, 1, 1},
        {"rule without marker", {{"votetime", 60.0f}}, 1, 1},
        {"rule with marker", {{"votetime", 60.0f}, {"customroom", std::int32_t{1}}}, 60, 1},
        {"marker with unknown key",
         {{"bogus", 5.0f}, {"deserters", 2.0f}, {"customroom", std::int32_t{1}}},
         1,
         2},
        {"marker with a rule of the wrong kind", {{"votetime", "60"}, {"customroom", std::int32_t{1}}}, 1, 1},
    };
    for (const auto& c : cases) {
        core::RoomRuleValues d;
        RoomRulesSync::applyRuleChange(d, c.change);
        EXPECT_EQ(d.ruleValues["votetime"], c.votetime) << c.what;
        EXPECT_EQ(d.ruleValues["deserters"], c.deserters) << c.what;
        EXPECT_EQ(d.ruleValues.count("bogus"), 0u) << c.what;
    }
}

}  // namespace
}  // namespace jelly::lobby
