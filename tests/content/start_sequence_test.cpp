#include "core/game_states.h"
#include "core/hack_points.h"
#include "core/roles.h"
#include "match_fixture.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/text.h"
#include "round/players_in_room.h"
#include "round/role_assigner.h"
#include "round/round_screen_ids.h"

namespace jelly::content::test {
namespace {

using realtime::Value;

class StartSequenceTest : public MatchFixture {
  protected:
    // Presses start and runs until every client plays.
    void playRound() {
        startRound();
        net_.frames(10);
    }
    // The referee's draw, role by role.
    std::map<int, int> roleTally() {
        std::map<int, int> tally;
        for (const auto* p : host().network().players())
            if (auto r = drawn(p->actorNumber)) ++tally[*r];
        return tally;
    }
    static std::string text(session::GameSession& s, const char* name) {
        return findAny(s, name)->getComponent<engine::Text>()->text;
    }
};

// The rules go into the room, while the last three numbers are the expected result. The two can
// differ: the five-player row asks for 2 deserters and expects 1.
struct CountCase {
    int players;
    std::map<std::string, float> rules;
    int deserters, detectives, innocents;
};

// A class of its own because TEST_P needs a parameter, which the TEST_F tests on the base do not
// have.
class RoleCountTest : public StartSequenceTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RoleCountTest, RoleCountsFollowTheRoomSizeAndRules) {
    {
        const auto& c = GetParam();
        startMatch(c.players, c.rules);
        net_.session(1).client().localization().select(1);
        playRound();
        auto tally = roleTally();
        EXPECT_EQ(tally[core::Roles::Deserter], c.deserters);
        EXPECT_EQ(tally[core::Roles::Detective], c.detectives);
        EXPECT_EQ(tally[core::Roles::Innocent], c.innocents);
        for (auto* s : net_.sessions()) {
            SCOPED_TRACE(s->client().name());
            // Every client has the counts, which name nobody.
            const auto& counts = core::KnownRoles::of(s->client()).counts();
            EXPECT_EQ(counts.deserters, c.deserters);
            EXPECT_EQ(counts.detectives, c.detectives);
            EXPECT_EQ(counts.innocents, c.innocents);
            // A client knows its own role, the detective's, and if it deserts its partners': nothing else.
            const auto me = s->network().localActor();
            const auto mine = drawn(me);
            for (const auto* p : s->network().players()) {
                const auto truth = drawn(p->actorNumber);
                const bool shown = p->actorNumber == me || truth == core::Roles::Detective ||
                                   (truth == core::Roles::Deserter && mine == core::Roles::Deserter);
                EXPECT_EQ(role(*s, p->actorNumber), shown ? truth : std::nullopt)
                    << "player " << p->actorNumber;
            }
        }
        if (c.players != 6) return;
        EXPECT_EQ(text(host(), "desertors"), "2 IMPOSTORS");
        EXPECT_EQ(text(host(), "detective"), "1 DETECTIVE");
        EXPECT_EQ(text(host(), "innocents"), "4 INNOCENTS");
        EXPECT_EQ(text(net_.session(1), "desertors"), "2 IMPOSTORES");
        EXPECT_EQ(text(net_.session(1), "detective"), "1 DETECTIVE");
        EXPECT_EQ(text(net_.session(1), "innocents"), "4 INNOCENTES");
        // "deserterpoints" is 2 at creation: deserters start with two points; innocents keep their purse.
        for (auto* s : net_.sessions()) {
            auto r = role(*s, s->network().localActor());
            ASSERT_TRUE(r);
            if (*r == core::Roles::Deserter) {
                EXPECT_EQ(statics(*s).hackPoints, core::HackPoints::Two);
            } else if (*r == core::Roles::Innocent) {
                EXPECT_EQ(statics(*s).hackPoints, core::HackPoints::One);
            }
            EXPECT_FALSE(startingsActive(*s)) << "the start screen closes when play begins";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoleCountTest,
                         ::testing::Values(CountCase{5, {{"deserters", 2}, {"enabledet", 1}}, 1, 0, 4},
                                           CountCase{6, {{"deserters", 2}, {"enabledet", 1}}, 2, 1, 3}));

TEST_F(StartSequenceTest, APlayerLeavingDuringTheCountdownAbortsEverywhere) {
    startMatch(4);
    pressStart();
    ASSERT_TRUE(net_.runUntil([&] { return all([](auto& s) { return startingsActive(s); }); }, 1));
    net_.session(3).network().leaveRoom();
    net_.removeSession(net_.session(3));
    ASSERT_TRUE(net_.runUntil([&] { return all([](auto& s) { return !startingsActive(s); }); }, 5));
    net_.frames(60);
    for (auto* s : net_.sessions()) {
        EXPECT_EQ(statics(*s).gameState, core::GameStates::Waiting);
        // Nobody was drawn, so nobody was told a role.
        for (const auto* p : s->network().players())
            EXPECT_EQ(role(*s, p->actorNumber), std::nullopt) << "no roles drawn";
    }
    auto* phoneClips = findAny(host(), "Phone")->getComponent<engine::ClipPlayer>();
    EXPECT_EQ(phoneClips->current(), "Show_smarthb");
    EXPECT_TRUE(host().network().room()->open);
    EXPECT_TRUE(host().network().room()->visible);
}

TEST_F(StartSequenceTest, TheHostsOwnRoleArrivesThroughTheDirectCall) {
    startMatch(3);
    // Everybody drawn as deserter: no role travels as an event, the host's own comes through the referee's
    // call to itself, and every deserter is told its partners.
    round::RoleAssigner::of(host().client())->dealRoles(3, 0, 0);
    net_.frames(10);
    EXPECT_EQ(manager(host()).counters().handled, 0u);
    EXPECT_EQ(manager(host()).counters().sent, 0u);
    for (auto* s : net_.sessions()) {
        for (auto* other : net_.sessions())
            EXPECT_EQ(role(*s, other->network().localActor()), core::Roles::Deserter);
        auto* kill =
            s->client().scene().findById(s->client().state().get<round::RoundScreenIds>().killControl);
        ASSERT_NE(kill, nullptr);
        EXPECT_TRUE(kill->activeSelf()) << s->client().name();
        EXPECT_EQ(findAny(*s, "RoomInfoSettingsButton"), nullptr);
    }
    EXPECT_FALSE(findAny(host(), "CCTVGameObject")->activeSelf());
}

TEST_F(StartSequenceTest, NameColoursDependOnWhoLooks) {
    startMatch(4);
    jelly::test::giveRoles(
        net_, {core::Roles::Deserter, core::Roles::Deserter, core::Roles::Detective, core::Roles::Innocent});
    net_.frames(5);
    // Stand-ins for the name labels, coloured as the appearance code would after each role change.
    for (auto* s : net_.sessions()) {
        for (const auto& [id, obj] : s->network().objects()) {
            if (id < 10) continue;
            auto& avatar = s->view(id)->gameObject();
            for (auto* n : {"nameUI", "nameUIDead", "nameUICapsule"})
                s->client()
                    .scene()
                    .createObject(n, &avatar)
                    .addComponent<engine::Text>("", 12, engine::Color{0, 0, 0, 1});
        }
        for (const auto& [id, obj] : s->network().objects())
            if (auto r = role(*s, obj.creator); id >= 10 && r)
                round::RoleAssigner::setRoleColours(s->client(), *r, id);
    }
    auto nameColour = [&](session::GameSession& observer, int owner) {
        for (const auto& [id, obj] : observer.network().objects())
            if (id >= 10 && obj.creator == net_.session(static_cast<size_t>(owner)).network().localActor())
                return observer.view(id)
                    ->gameObject()
                    .findChild("nameUI")
                    ->getComponent<engine::Text>()
                    ->color;
        return engine::Color{};
    };
    // Observer (by seat) sees owner's name in colour.
    struct Seen {
        int observer, owner;
        engine::Color colour;
    };
    const Seen seen[] = {
        {0, 1, round::RoleAssigner::deserterName},  {0, 0, round::RoleAssigner::deserterName},
        {3, 0, round::RoleAssigner::innocentName},  {3, 1, round::RoleAssigner::innocentName},
        {2, 0, round::RoleAssigner::innocentName},  {0, 2, round::RoleAssigner::detectiveName},
        {3, 2, round::RoleAssigner::detectiveName}, {2, 3, round::RoleAssigner::innocentName},
    };
    for (const auto& s : seen)
        EXPECT_EQ(nameColour(net_.session(static_cast<size_t>(s.observer)), s.owner), s.colour)
            << "observer " << s.observer << " owner " << s.owner;
}

class CounterTest : public StartSequenceTest,
                    public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(CounterTest, TheCounterNamesOneOrTwoDesertersForFourAndFiveAvatars) {
    {
        const auto [n, expected] = GetParam();
        startMatch(n, {{"deserters", 2}});
        net_.frames(150);
        auto* counter = host().client().state().get<round::MatchRegistry>().playersInRoom;
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->playersCountNumber, n);
        EXPECT_EQ(counter->deserterCount, expected);
        EXPECT_EQ(counter->playersCount, std::to_string(n));
    }
}

// The rule asks for 2 deserters in each row. The rows stand on both sides of the step: 4 and 5
// avatars read "1(2)", 6 reads "2".
INSTANTIATE_TEST_SUITE_P(Avatars, CounterTest,
                         ::testing::Values(std::pair{4, "1(2)"}, std::pair{5, "1(2)"}, std::pair{6, "2"}));

}  // namespace
}  // namespace jelly::content::test
