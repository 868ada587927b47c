#include <optional>
#include <string>
#include <vector>

#include "bots/bot_context.h"
#include "bots/bot_controls.h"
#include "bots/bot_tunables.h"
#include "bots/meeting_behaviour.h"
#include "bots/perception.h"
#include "bots/room_code_board.h"
#include "bots/walker.h"
#include "kills/kill_names.h"
#include "meeting_fixture.h"
#include "protocol/event_code.h"

namespace jelly::meetings::testing {
namespace {

constexpr int kInnocent = 2, kDeserter = 0, kDetective = 1;
using bots::BotTunables;

// One player of the room played by a bot's meeting behaviour, through its own eyes and controls; the others
// are driven by the test.
class MeetingBotTest : public MeetingFixture {
  protected:
    static constexpr size_t kBot = 1;
    static constexpr size_t kShooter = 3;

    void SetUp() override {
        play({kDetective, kInnocent, kInnocent, kDeserter});
        controls_.emplace(s(kBot).client());
        context_.emplace(
            bots::BotContext{*controls_, walker_, s(kBot).client().random(), board_, landmarks_});
    }
    // The bot looks and acts once.
    void botStep() {
        controls_->releaseTaps();
        behaviour_.step(eyes_.look(s(kBot)), *context_, scene(kBot));
    }
    void runWithBot(double seconds) {
        for (int i = 0; i < jelly::test::framesIn(seconds); ++i) {
            step();
            botStep();
        }
    }
    // A bullet appears on the bot's screen where the shooter's avatar stands, as it does when it fires.
    void shooterFiresInSight() {
        auto* shooter = s(kBot).view(viewOf(kShooter));
        ASSERT_NE(shooter, nullptr);
        const auto at = shooter->gameObject().position();
        auto& bullet = scene(kBot).createObject("Bullet");
        bullet.setTag(std::string(kills::KillNames::tagBullet));
        bullet.setPosition(at);
        const auto view = eyes_.look(s(kBot));
        ASSERT_EQ(view.bullets.size(), 1u) << "the bot's player sees the shot";
        botStep();
        scene(kBot).destroy(bullet);
        step();
    }
    // The detective's scanner gives its verdict on the shooter's player to the room, as a scan's end does.
    void scannerDeclaresShooter(bool deserter) {
        s(0).network().raiseEvent(
            deserter ? protocol::EventCode::kScannedDeserter : protocol::EventCode::kScannedInnocent,
            {realtime::Value(actor(kShooter))});
        runWithBot(1.0);
    }
    std::vector<std::int32_t> votesOfBot() {
        std::vector<std::int32_t> out;
        for (const auto& v : seen_[actor(0)].votes)
            if (v.voter == actor(kBot)) out.push_back(v.voted);
        return out;
    }

    bots::NavGrid grid_{{0, 0}, 1, 1, 1};
    bots::Walker walker_{grid_};
    bots::RoomCodeBoard board_;
    std::vector<engine::Vec2> landmarks_;
    std::optional<bots::BotControls> controls_;
    std::optional<bots::BotContext> context_;
    bots::Perception eyes_;
    bots::MeetingBehaviour behaviour_;
};

TEST_F(MeetingBotTest, ABotThatSawTheShotVotesForTheShooterOnEveryClient) {
    shooterFiresInSight();
    emergency(0);
    untilVoting();
    runWithBot(BotTunables::voteWithinSeconds + 2);
    EXPECT_EQ(votesOfBot(), std::vector<std::int32_t>{actor(kShooter)});
    // Every client took the same vote.
    for (auto* x : net_.sessions()) {
        SCOPED_TRACE(x->client().name());
        const auto& votes = seen_[x->network().localActor()].votes;
        ASSERT_EQ(votes.size(), 1u);
        EXPECT_EQ(votes[0].voted, actor(kShooter));
    }
}

TEST_F(MeetingBotTest, ADeadWitnessCastsNoVote) {
    shooterFiresInSight();
    dead(kBot);
    emergency(0);
    untilVoting();
    runWithBot(BotTunables::voteWithinSeconds + 2);
    EXPECT_TRUE(votesOfBot().empty());
}

// The scanner's verdict, read from the notice on the bot's screen, outweighs what the bot saw itself.
TEST_F(MeetingBotTest, ABotVotesForTheDeserterTheScannerNamedThoughItSawNothing) {
    scannerDeclaresShooter(true);
    emergency(0);
    untilVoting();
    runWithBot(BotTunables::voteWithinSeconds + 2);
    EXPECT_EQ(votesOfBot(), std::vector<std::int32_t>{actor(kShooter)});
}

TEST_F(MeetingBotTest, ABotNeverVotesForOneTheScannerClearedThoughItSawItShoot) {
    shooterFiresInSight();
    scannerDeclaresShooter(false);
    emergency(0);
    untilVoting();
    runWithBot(BotTunables::voteWithinSeconds + 2);
    for (const auto voted : votesOfBot()) EXPECT_NE(voted, actor(kShooter));
}

}  // namespace
}  // namespace jelly::meetings::testing
