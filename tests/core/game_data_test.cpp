#include <gtest/gtest.h>

#include "core/game_states.h"
#include "core/match_values.h"
#include "core/room_rule_values.h"
#include "core/spawn_points.h"
#include "core/task_templates_by_id.h"
#include "core_fixture.h"
#include "platform/engine/scene.h"

namespace jelly::core::test {
namespace {

TEST_F(MatchStateTest, AwakeResetsTheRoundAndKeepsWhatOutlivesIt) {
    auto& s = statics();
    s.gameState = core::GameStates::RoundOver;
    s.doorTrapCooldown = 7;
    s.teleportFailing = true;
    s.callCooldownLeft = 4;
    s.canVote = true;
    client_->loadScene(2);
    client_->frame();
    EXPECT_EQ(s.gameState, core::GameStates::Waiting);
    EXPECT_EQ(s.doorTrapCooldown, 0);
    EXPECT_FALSE(s.teleportFailing);
    EXPECT_EQ(s.callCooldownLeft, 4);
    EXPECT_TRUE(s.canVote);
    EXPECT_EQ(s.gameData, data_);
    EXPECT_TRUE(net_.following);
    const auto& spawn = client_->state().get<SpawnPoints>().spawn;
    EXPECT_EQ(spawn[0].x, 1);
    EXPECT_EQ(spawn[11].x, 12);
}

TEST_F(MatchStateTest, TaskIdsCountFromOne) {
    const auto& ids = client_->state().get<TaskTemplatesById>();
    EXPECT_EQ(ids.templateFor(1), "A");
    EXPECT_EQ(ids.templateFor(3), "C");
    EXPECT_EQ(ids.templateFor(0), "");
    EXPECT_EQ(ids.templateFor(4), "");
}

TEST_F(MatchStateTest, CallCooldownFallsOnlyWhilePlayingAndStopsAtZero) {
    auto& s = statics();
    for (int state : {0, 2, 3}) {
        s.gameState = state;
        s.callCooldownLeft = 5;
        client_->runFor(3.0);
        EXPECT_EQ(s.callCooldownLeft, 5) << "state " << state;
    }
    s.gameState = core::GameStates::Playing;
    client_->runFor(3.02);
    EXPECT_EQ(s.callCooldownLeft, 2);
    client_->runFor(5.0);
    EXPECT_EQ(s.callCooldownLeft, 0);
}

TEST_F(MatchStateTest, IncomePaysOnceAfterAMinuteAndOnceAfterThreeMinutesOfPlay) {
    auto& s = statics();
    s.gameState = core::GameStates::Playing;
    s.hackPoints = std::string(HackPoints::Zero);
    data_->callAddPoints();
    client_->runFor(60.5);
    EXPECT_EQ(HackPoints::count(s.hackPoints), 0);
    client_->runFor(1.0);
    EXPECT_EQ(HackPoints::count(s.hackPoints), 1);
    // Meeting time is not counted.
    s.gameState = core::GameStates::Meeting;
    client_->runFor(200);
    EXPECT_EQ(HackPoints::count(s.hackPoints), 1);
    s.gameState = core::GameStates::Playing;
    client_->runFor(121);
    EXPECT_EQ(HackPoints::count(s.hackPoints), 2);
    EXPECT_FALSE(data_->isRoutineRunning("AddPoints"));
}

TEST_F(MatchStateTest, IncomeStartedBeforeTheRoundEndsAtOnce) {
    statics().gameState = core::GameStates::Waiting;
    // A meeting pauses income that is already running, but a start in Waiting finishes inside this
    // call. No frame is run before the check, so the routine may not linger until the next one.
    data_->callAddPoints();
    EXPECT_FALSE(data_->isRoutineRunning("AddPoints"));
}

TEST_F(MatchStateTest, IncomeGoesThroughTheRewardHookWhenOneIsSet) {
    auto& s = statics();
    std::vector<std::string> paid;
    // The token arrives as a view, so it is copied into a string that stays valid after the hook
    // returns.
    s.addPoints = [&paid](engine::Client&, std::string_view token) { paid.emplace_back(token); };
    s.gameState = core::GameStates::Playing;
    data_->callAddPoints();
    // 182 seconds cover both the one-minute and the three-minute payment, hence two calls of the
    // hook.
    client_->runFor(182);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0], HackPoints::One);
}

TEST_F(MatchStateTest, DestroyAllScreensKeepsTheKillScreenOnlyForAKill) {
    for (bool killing : {false, true}) {
        for (auto tag : {"Vote_UI", "Task", "TP_UI", "Kill", "Vote_TPS", "Starting"})
            scene().createObject(tag).setTag(tag);
        auto& cams = scene().createObject("SEC_CAMERAS");
        statics().securityCameraScreen = cams.id();
        GameData::destroyAllScreens(scene(), killing);
        client_->frame();
        EXPECT_FALSE(scene().anyWithTag("Vote_UI"));
        EXPECT_FALSE(scene().anyWithTag("Task"));
        EXPECT_FALSE(scene().anyWithTag("TP_UI"));
        EXPECT_FALSE(scene().anyWithTag("Vote_TPS"));
        EXPECT_EQ(scene().anyWithTag("Kill"), killing);
        EXPECT_TRUE(scene().anyWithTag("Starting"));
        EXPECT_FALSE(cams.activeSelf());
        for (auto* o : scene().findAllWithTag("Kill")) scene().destroy(*o);
        for (auto* o : scene().findAllWithTag("Starting")) scene().destroy(*o);
        client_->frame();
    }
}

TEST_F(MatchStateTest, DestroyAllScreensHidesTheChatPanelButKeepsTheChat) {
    auto& chat = scene().createObject("Chat_INGAME");
    chat.setTag("ChatFull");
    struct Panel : engine::Component {
        bool hidden = false;
        void awake() override {
            onMessage("HideChat", [this] { hidden = true; });
        }
    };
    auto& panel = chat.addComponent<Panel>();
    GameData::destroyAllScreens(scene(), false);
    client_->frame();
    EXPECT_TRUE(panel.hidden);
    EXPECT_TRUE(scene().anyWithTag("ChatFull"));
}

TEST_F(MatchStateTest, SetTaskRecordsOnlyWhenNoMiniGameOrKillScreenIsOpen) {
    auto& station = scene().createObject("Cables1");
    auto& other = scene().createObject("Cables2");
    GameData::setTask(scene(), station);
    EXPECT_EQ(statics().openTaskGroup, station.id());
    scene().createObject("task").setTag("Task");
    GameData::setTask(scene(), other);
    EXPECT_EQ(statics().openTaskGroup, station.id());
}

TEST_F(MatchStateTest, CooldownsReadTheRoomRuleWhenAsked) {
    auto& rules = client_->state().get<RoomRuleValues>();
    EXPECT_EQ(MatchValues::killCooldown(*client_), 1);  // before any room is read every rule is 1
    rules.ruleValues["rechargetime"] = 25.9f;
    rules.ruleValues["startnewdiscuss"] = 10.0f;
    EXPECT_EQ(MatchValues::killCooldown(*client_), 25);
    EXPECT_EQ(MatchValues::callCooldown(*client_), 10);
    rules.ruleValues["rechargetime"] = -1e30f;
    EXPECT_EQ(MatchValues::killCooldown(*client_), INT32_MIN);
}

TEST(HackPointsTokens, RewardsCapAtTwo) {
    EXPECT_EQ(HackPoints::afterReward(HackPoints::Zero, HackPoints::One), HackPoints::One);
    EXPECT_EQ(HackPoints::afterReward(HackPoints::One, HackPoints::One), HackPoints::Two);
    EXPECT_EQ(HackPoints::afterReward(HackPoints::Two, HackPoints::One), HackPoints::Two);
    EXPECT_EQ(HackPoints::afterReward(HackPoints::Zero, HackPoints::Two), HackPoints::Two);
    EXPECT_EQ(HackPoints::count("garbage"), 0);
    // A count out of range falls back to Zero here, unlike a reward, which stops at Two.
    EXPECT_EQ(HackPoints::token(3), HackPoints::Zero);
}

}  // namespace
}  // namespace jelly::core::test
