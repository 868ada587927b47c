#include "lobby/room_settings_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/room_rule_values.h"
#include "harness/local_network.h"
#include "lobby/public_room_switch.h"
#include "lobby/room_info_button.h"
#include "lobby/room_info_names.h"
#include "lobby/room_info_window.h"
#include "lobby/room_rules_sync.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/room_keys.h"
#include "support/room_of_players.h"
#include "support/run_until.h"
#include "support/temp_folder.h"

namespace jelly::lobby {
namespace {

using N = RoomInfoNames;
using realtime::Value;

TEST(RoomSettingsEditorStep, EveryNumericSettingWrapsRoundAtBothEndsAndStepsInside) {
    struct Case {
        const char* key;
        float from;
        bool up;
        float expected;
    };
    const Case cases[] = {
        {"deserters", 2, true, 1},
        {"deserters", 2, false, 1},
        {"deserters", 1, true, 2},
        {"deserters", 1, false, 2},
        {"inovision", 1.5f, true, 0.5f},
        {"inovision", 0.5f, false, 1.5f},
        {"inovision", 0.75f, true, 1},
        {"desvision", 1.25f, true, 1.5f},
        {"desvision", 0.5f, false, 1.5f},
        {"detectivepoints", 2, true, 1},
        {"detectivepoints", 1, false, 2},
        {"deserterpoints", 2, true, 1},
        {"deserterpoints", 1, false, 2},
        {"rechargetime", 45, true, 10},
        {"rechargetime", 10, false, 45},
        {"rechargetime", 20, false, 15},
        {"complex", 3, true, 1},
        {"complex", 1, false, 3},
        {"normal", 5, true, 1},
        {"normal", 1, false, 5},
        {"normal", 2, true, 3},
        {"discusstime", 60, true, 10},
        {"discusstime", 10, false, 60},
        {"votetime", 90, true, 10},
        {"votetime", 10, false, 90},
        {"votetime", 45, true, 50},
        {"startnewdiscuss", 45, true, 10},
        {"startnewdiscuss", 10, false, 45},
        // A value off the steps (a hand-edited room) still lands inside the range.
        {"inovision", 1.4f, true, 0.5f},
    };
    const core::RoomRuleValues data;
    for (const Case& c : cases) {
        const auto& range = data.ruleRanges.at(c.key);
        EXPECT_FLOAT_EQ(RoomSettingsEditor::stepped(c.from, range, c.up), c.expected)
            << c.key << " from " << c.from << (c.up ? " plus" : " minus");
    }
    // Five presses of a quarter step come back to the start without drifting off two decimals.
    float v = 1;
    for (int i = 0; i < 5; ++i) v = RoomSettingsEditor::stepped(v, data.ruleRanges.at("inovision"), true);
    EXPECT_EQ(v, 1.0f);
}

TEST(RoomSettingsEditorShown, NumbersLoseTrailingZerosAndTakeTheirSuffix) {
    const std::pair<std::pair<const char*, float>, const char*> cases[] = {
        {{"deserters", 2}, "2"},     {{"inovision", 1.25f}, "1.25x"},  {{"desvision", 0.5f}, "0.5x"},
        {{"inovision", 1}, "1x"},    {{"rechargetime", 20}, "20s"},    {{"discusstime", 35}, "35s"},
        {{"votetime", 90}, "90s"},   {{"startnewdiscuss", 10}, "10s"}, {{"complex", 3}, "3"},
        {{"normal", 0.75f}, "0.75"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RoomSettingsEditor::shown(in.first, in.second), out) << in.first;
}

// Records every room change a member hears, in order.
class RoomChanges : public realtime::RealtimeListener {
  public:
    // Registers here and removes itself on destruction, so it has to go before the client it
    // listens to. Tests that open windows first build it afterwards, so what opening causes is not
    // recorded.
    explicit RoomChanges(realtime::RealtimeClient& n) : n_(n) { n_.addListener(*this); }
    ~RoomChanges() override { n_.removeListener(*this); }
    void onRoomPropertiesChanged(const realtime::Properties& changed) override { heard.push_back(changed); }
    std::vector<realtime::Properties> heard;

  private:
    realtime::RealtimeClient& n_;
};

// A host and two members in a match scene with the room's copy and a room info control.
class RoomInfoWindowTest : public ::testing::Test {
  protected:
    explicit RoomInfoWindowTest(server::LinkConditions link = {}) : net_(link) {}
    void SetUp() override {
        jelly::test::RoomPlan plan(3, root_, "INFO01");
        plan.gameSeconds = 10;
        plan.setUpClient = [](session::GameSession& s) {
            RoomInfoWindow::registerTemplate(s.client());
            s.client().registerScene(2, "Game", [](engine::Scene& scene) {
                scene.createObject("DataRoom").addComponent<RoomRulesSync>();
                scene.createObject("RoomInfoSettingsButton").addComponent<RoomInfoButton>();
            });
        };
        for (const auto& r : protocol::kRoomSettings)
            plan.options.initialProperties[std::string(r.key)] = Value(r.defaultValue);
        for (const char* mirror : {"C0", "C1", "C2", "C3"})
            plan.options.initialProperties[mirror] = Value(1.0f);
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        net_.frames(3);
    }
    engine::Client& client(int i) { return net_.session(static_cast<size_t>(i)).client(); }
    realtime::RealtimeClient& network(int i) { return net_.session(static_cast<size_t>(i)).network(); }
    core::RoomRuleValues& rules(int i) { return client(i).state().get<core::RoomRuleValues>(); }
    RoomInfoButton& opener(int i) {
        return *client(i).scene().find("RoomInfoSettingsButton")->getComponent<RoomInfoButton>();
    }
    // Opens the window on a player; false when it did not open.
    bool open(int i, bool hideControlsFromGuests = true) {
        if (!opener(i).openWindow()) return false;
        if (auto* w = client(i).scene().find(std::string(N::window)))
            w->getComponent<RoomSettingsEditor>()->hideControlsFromGuests = hideControlsFromGuests;
        net_.frames(2);
        return client(i).scene().find(std::string(N::window)) != nullptr;
    }
    std::string shown(int i, const std::string& key) {
        auto* o = client(i).scene().find(std::string(N::valuePrefix) + key);
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    bool press(int i, std::string_view prefix, const std::string& key) {
        return engine::controls::press(client(i).scene(), std::string(prefix) + key);
    }
    bool roomHolds(int i, const std::string& key, Value v) {
        const auto& p = network(i).room()->properties;
        const auto it = p.find(key);
        return it != p.end() && it->second == v;
    }

    jelly::test::TempFolder root_{"jelly-room-info"};
    harness::LocalNetwork net_;
};

TEST_F(RoomInfoWindowTest, TheHostsPlusReachesEveryCopyAndADeserterChangeIsTwoRoomChanges) {
    ASSERT_TRUE(open(0));
    ASSERT_TRUE(open(1));
    RoomChanges heard(network(1));
    EXPECT_EQ(shown(0, "deserters"), "1");
    ASSERT_TRUE(press(0, N::plusPrefix, "deserters"));
    // No frame has run yet, so the host does not wait for the room to answer; the members' copies
    // are checked after the frames below.
    EXPECT_EQ(rules(0).value("deserters"), 2.0f) << "the host's own copy changes at once";
    net_.frames(3);
    // The rule travels with the customroom marker in one change and its mirror C0 follows alone in
    // a second, so the order is part of what is checked.
    ASSERT_EQ(heard.heard.size(), 2u);
    EXPECT_EQ(heard.heard[0], (realtime::Properties{{"deserters", Value(2.0f)}, {"customroom", Value(1)}}));
    EXPECT_EQ(heard.heard[1], (realtime::Properties{{"C0", Value(2.0f)}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rules(i).value("deserters"), 2.0f) << i;
        EXPECT_TRUE(roomHolds(i, "C0", Value(2.0f))) << i;
    }
    EXPECT_EQ(shown(1, "deserters"), "2") << "an open window follows the room";
    EXPECT_EQ(client(0).settings().getFloat("deserters", 0), 2.0f) << "kept for the host's next room";
    EXPECT_FALSE(client(1).settings().hasKey("deserters"));

    // A rule without a mirror is one change; a toggle carries its mirror too.
    heard.heard.clear();
    // votetime starts at 45 and steps by 5, hence the 40 below.
    ASSERT_TRUE(press(0, N::minusPrefix, "votetime"));
    ASSERT_TRUE(
        engine::controls::setToggle(client(0).scene(), std::string(N::valuePrefix) + "penalizacion", false));
    net_.frames(3);
    ASSERT_EQ(heard.heard.size(), 3u);
    EXPECT_EQ(heard.heard[0], (realtime::Properties{{"votetime", Value(40.0f)}, {"customroom", Value(1)}}));
    EXPECT_EQ(heard.heard[1],
              (realtime::Properties{{"penalizacion", Value(0.0f)}, {"customroom", Value(1)}}));
    EXPECT_EQ(heard.heard[2], (realtime::Properties{{"C1", Value(0.0f)}}));
    EXPECT_EQ(shown(1, "votetime"), "40s");
    EXPECT_FALSE(rules(2).isOn("penalizacion"));
}

TEST_F(RoomInfoWindowTest, AMembersPressChangesNothingAnywhereAndItsControlsAreHidden) {
    // With the controls left in view, a member's presses reach the editor, which must refuse them.
    ASSERT_TRUE(open(1, false));
    RoomChanges heard(network(0));
    EXPECT_TRUE(press(1, N::plusPrefix, "rechargetime"));
    EXPECT_TRUE(press(1, N::minusPrefix, "deserters"));
    EXPECT_TRUE(
        engine::controls::setToggle(client(1).scene(), std::string(N::valuePrefix) + "enabledet", false));
    EXPECT_TRUE(engine::controls::press(client(1).scene(), std::string(N::publicSwitch)));
    net_.frames(5);
    EXPECT_TRUE(heard.heard.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rules(i).value("rechargetime"), 20.0f) << i;
        EXPECT_EQ(rules(i).value("deserters"), 1.0f) << i;
        EXPECT_TRUE(rules(i).isOn("enabledet")) << i;
        EXPECT_TRUE(roomHolds(i, "C3", Value(1.0f))) << i;
    }
    EXPECT_FALSE(client(1).settings().hasKey("rechargetime"));
    EXPECT_TRUE(PublicRoomSwitch::isPublic(client(1)));

    // With the controls hidden, as a member normally sees the window: plus and minus are gone, toggles inert.
    ASSERT_TRUE(open(2));
    EXPECT_FALSE(press(2, N::plusPrefix, "votetime"));
    EXPECT_FALSE(
        engine::controls::setToggle(client(2).scene(), std::string(N::valuePrefix) + "penalizacion", false));
    EXPECT_EQ(shown(2, "votetime"), "45s") << "the values are shown all the same";
    ASSERT_TRUE(open(0));
    EXPECT_TRUE(press(0, N::plusPrefix, "votetime")) << "the host's controls stay";
}

TEST_F(RoomInfoWindowTest, TheWindowOpensOnlyBeforeTheRoundAndWithNoTaskOrChatOpen) {
    struct Case {
        const char* what;
        int gameState;
        const char* openTag;
        bool opens;
    };
    const Case cases[] = {
        {"before the round", core::GameStates::Waiting, nullptr, true},
        {"playing", core::GameStates::Playing, nullptr, false},
        {"a meeting", core::GameStates::Meeting, nullptr, false},
        {"a task open", core::GameStates::Waiting, "Task", false},
        {"the chat open", core::GameStates::Waiting, "Chat", false},
        {"a kill screen open", core::GameStates::Waiting, "Kill", true},
    };
    auto& scene = client(1).scene();
    for (const Case& c : cases) {
        core::GameData::statics(client(1)).gameState = c.gameState;
        engine::GameObject* screen = nullptr;
        if (c.openTag) {
            screen = &scene.createObject(std::string("Open") + c.openTag);
            screen->setTag(c.openTag);
        }
        EXPECT_EQ(opener(1).openWindow(), c.opens) << c.what;
        if (auto* w = scene.find(std::string(N::window))) scene.destroy(*w);
        if (screen) scene.destroy(*screen);
        net_.frames(1);
    }
}

TEST_F(RoomInfoWindowTest, TheWindowClosesWhenTheStartSequenceBeginsAndTheRulesStayPut) {
    ASSERT_TRUE(open(0));
    auto& scene = client(0).scene();
    scene.createObject("Startings").setTag("Starting");
    // A press in the moment before the window goes changes nothing: the roles are being drawn.
    EXPECT_TRUE(press(0, N::plusPrefix, "deserters"));
    net_.frames(30);
    EXPECT_EQ(scene.find(std::string(N::window)), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rules(i).value("deserters"), 1.0f) << i;
    // Nor does one once the round runs.
    scene.destroy(*scene.find("Startings"));
    core::GameData::statics(client(0)).gameState = core::GameStates::Playing;
    ASSERT_TRUE(opener(0).openWindow() == false);
    RoomInfoWindow::build(scene, nullptr);
    net_.frames(1);
    EXPECT_EQ(scene.find(std::string(N::window)), nullptr) << "a window made anyway closes at once";
}

TEST_F(RoomInfoWindowTest, TheHostsSwitchRewritesC3EverySecondUntilTheRoundStarts) {
    ASSERT_TRUE(open(0));
    ASSERT_TRUE(open(1));
    RoomChanges heard(network(1));
    ASSERT_TRUE(engine::controls::press(client(0).scene(), std::string(N::publicSwitch)));
    EXPECT_EQ(client(0).settings().getFloat("isPublic", 1), 0.0f);
    jelly::test::runSeconds(net_, 3.0);
    int c3 = 0;
    for (const auto& change : heard.heard) {
        EXPECT_EQ(change, (realtime::Properties{{"C3", Value(std::int32_t{0})}})) << "no editor marker";
        ++c3;
    }
    EXPECT_GE(c3, 3);
    EXPECT_LE(c3, 5);
    EXPECT_FALSE(PublicRoomSwitch::isPublic(client(1))) << "the member's switch follows the room";
    EXPECT_TRUE(client(1).scene().find(std::string(N::privateFace)) != nullptr);
    EXPECT_EQ(rules(1).value("deserters"), 1.0f) << "the switch never reaches the copy";

    // Once the round runs, the host stops writing.
    core::GameData::statics(client(0)).gameState = core::GameStates::Playing;
    jelly::test::runSeconds(net_, 1.5);
    heard.heard.clear();
    jelly::test::runSeconds(net_, 3.0);
    EXPECT_TRUE(heard.heard.empty());
}

// Every message takes a second each way, longer than the switch's beat.
class SlowRoomInfoWindowTest : public RoomInfoWindowTest {
  protected:
    // With a delay of 1.0 and about one write a second, the host sends a newer value before an
    // older one has come back.
    SlowRoomInfoWindowTest() : RoomInfoWindowTest(server::LinkConditions{1.0, 0.0, 0.0}) {}
};

TEST_F(SlowRoomInfoWindowTest, AFlipOfTheSwitchIsNotUndoneByTheRoomsLateEcho) {
    ASSERT_TRUE(open(0));
    ASSERT_TRUE(open(1));
    jelly::test::runSeconds(net_, 2.5);
    ASSERT_TRUE(engine::controls::press(client(0).scene(), std::string(N::publicSwitch)));
    jelly::test::runSeconds(net_, 6.0);
    EXPECT_FALSE(PublicRoomSwitch::isPublic(client(0)));
    EXPECT_FALSE(PublicRoomSwitch::isPublic(client(1)));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(roomHolds(i, "C3", Value(std::int32_t{0}))) << i;
}

TEST_F(RoomInfoWindowTest, AForgedRoomChangeFromAMemberIsRefusedByTheService) {
    RoomChanges heard(network(0));
    // The same properties the host's editor sends, so the refusal depends on who sends them and
    // not on their form.
    network(1).setRoomProperties({{"deserters", Value(2.0f)}, {"customroom", Value(1)}});
    network(2).setRoomProperties({{"C3", Value(std::int32_t{0})}});
    net_.frames(5);
    EXPECT_TRUE(heard.heard.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rules(i).value("deserters"), 1.0f) << i;
        EXPECT_TRUE(roomHolds(i, "C3", Value(1.0f))) << i;
    }
    // The room is the current host's: once the host leaves, the next one may change it.
    network(0).leaveRoom();
    net_.frames(5);
    // Either member may become host, and 3 - next below names the other: 1 gives 2 and 2 gives 1.
    const int next = network(1).isHost() ? 1 : 2;
    network(next).setRoomProperties({{"deserters", Value(2.0f)}, {"customroom", Value(1)}});
    net_.frames(5);
    EXPECT_EQ(rules(3 - next).value("deserters"), 2.0f);
}

}  // namespace
}  // namespace jelly::lobby
