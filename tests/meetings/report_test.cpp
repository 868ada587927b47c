#include <string>

#include "core/event_router.h"
#include "kills/body_found.h"
#include "kills/kill_names.h"
#include "meeting_fixture.h"
#include "meetings/suspects.h"
#include "platform/engine/collider.h"
#include "platform/engine/text.h"
#include "protocol/event_code.h"

namespace jelly::meetings::testing {
namespace {

using core::GameStates;
constexpr int kInnocent = 2, kDeserter = 0;

// Player 3 lies dead; players open the suspects screen at its body on their own clients.
class ReportTest : public MeetingFixture {
  protected:
    void SetUp() override {
        play({kInnocent, kInnocent, kInnocent, kInnocent, kDeserter});
        dead(3);
        for (size_t i = 0; i < net_.size(); ++i) {
            auto* body = scene(i).instantiate(std::string(kills::KillNames::bodyTemplate));
            ASSERT_NE(body, nullptr);
            body->getComponent<kills::BodyFound>()->player = actor(3);
            bodies_.push_back(body->id());
        }
        step();
    }
    // Opens the suspects screen at the body as the body does, and lets it set itself up.
    Suspects* open(size_t i) {
        auto* screen = scene(i).instantiate(std::string(N::suspectsTemplate));
        scene(i).findById(bodies_[i])->getComponent<kills::BodyFound>()->suspectsScreen = screen->id();
        run(0.1);
        return screen->getComponent<Suspects>();
    }
    kills::BodyFound& body(size_t i) {
        return *scene(i).findById(bodies_[i])->getComponent<kills::BodyFound>();
    }
    std::vector<engine::ObjectId> bodies_;
};

TEST_F(ReportTest, TheReportNamesTheChosenSuspectAndMarksTheBodyWhereItsScreenIsOpen) {
    auto* mine = open(1);
    auto* theirs = open(2);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->total, 3) << "the living others: never the local player or the dead";
    for (int k = 0; k < mine->total; ++k) {
        EXPECT_NE(mine->SuspectsIDs[static_cast<size_t>(k)], actor(1));
        EXPECT_NE(mine->SuspectsIDs[static_cast<size_t>(k)], actor(3));
    }
    // Choosing a slot twice clears the choice; the last choice stands.
    ASSERT_TRUE(engine::controls::press(scene(1), std::string(N::suspectSlot) + "1"));
    ASSERT_TRUE(engine::controls::press(scene(1), std::string(N::suspectSlot) + "1"));
    EXPECT_EQ(mine->actualSelected, -1);
    ASSERT_TRUE(engine::controls::press(scene(1), std::string(N::suspectSlot) + "2"));
    const std::int32_t suspect = mine->SuspectsIDs[2];
    ASSERT_TRUE(engine::controls::press(scene(1), std::string(N::report)));
    ASSERT_TRUE(
        runUntil([&] { return all([&](auto& x) { return VotingScreen::current(x.client().scene()); }); }, 6));
    run(0.1);
    for (size_t i = 0; i < net_.size(); ++i) {
        SCOPED_TRACE(i);
        auto* t = voteScreen(i);
        EXPECT_EQ(t->suspectID, suspect);
        EXPECT_EQ(t->callerID, actor(1));
        const int slot = *protocol::intProperty(*host().network().player(suspect), "SpawnID") + 1;
        EXPECT_TRUE(t->gameObject()
                        .findChild(std::to_string(slot))
                        ->findChild(std::string(N::suspectMark))
                        ->activeSelf());
    }
    EXPECT_TRUE(body(1).found);
    EXPECT_TRUE(body(2).found) << "the report reached the open screen";
    EXPECT_EQ(body(2).foundBy, actor(1));
    EXPECT_FALSE(body(0).found) << "a client without an open screen does not hear the report";
    // A report that names another player as its reporter is refused by the referee (client 0).
    const auto before = core::EventRouter::of(s(0).client()).counters().refusedNotOwner;
    s(1).network().raiseEvent(protocol::EventCode::kReportBody,
                              {realtime::Value(actor(2)), realtime::Value(actor(3))});
    run(0.3);
    EXPECT_EQ(core::EventRouter::of(s(0).client()).counters().refusedNotOwner, before + 1);
}

TEST_F(ReportTest, ReportingWithNoChoiceNamesNoSuspectAndTheBodyCountsItsSeconds) {
    auto* screen = open(0);
    run(3);
    EXPECT_GE(screen->TimePassed, 3);
    auto* label = scene(0).findById(screen->TimePassedText)->getComponent<engine::Text>();
    EXPECT_EQ(label->text, std::to_string(screen->TimePassed) + " segundos antes");
    ASSERT_TRUE(engine::controls::press(scene(0), std::string(N::report)));
    ASSERT_TRUE(runUntil([&] { return voteScreen(2) != nullptr; }, 6));
    run(0.1);
    EXPECT_EQ(voteScreen(2)->suspectID, -1);
    EXPECT_EQ(seen_[actor(2)].meetings, 1);
}

// A player who stands still long enough for its body to sleep, when a body appears beside it, can report it
// at once without first moving.
TEST_F(ReportTest, APlayerStandingStillBesideANewBodyCanReportItWithoutMoving) {
    // Long enough at rest for the player's rigid body to fall asleep; the assertion below confirms
    // it, as the test would prove nothing with a body still awake.
    run(1.5);
    auto* me = scene(1).findWithTag("Player");
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(me->getComponent<engine::Rigidbody>()->isSleeping()) << "a jelly at rest sleeps";
    // The new body appears exactly where the player stands, so the two overlap from the start and
    // no movement can bring about the contact that sets playerClose.
    auto* fresh = scene(1).instantiate(std::string(kills::KillNames::bodyTemplate), me->position());
    ASSERT_NE(fresh, nullptr);
    fresh->getComponent<kills::BodyFound>()->player = actor(3);
    run(0.1);
    EXPECT_TRUE(fresh->getComponent<kills::BodyFound>()->playerClose);
}

}  // namespace
}  // namespace jelly::meetings::testing
