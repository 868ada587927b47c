#include <gtest/gtest.h>

#include <map>

#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

using Kind = RelayRule::Kind;

// Codes and calls of a made-up game, one per rule the service checks.
constexpr std::uint8_t kHostCode = 1;
constexpr std::uint8_t kRefereeCode = 2;
constexpr std::uint8_t kNamesSenderCode = 3;
constexpr std::uint8_t kNamesObjectCode = 4;
constexpr std::uint8_t kFreeCode = 5;

RelayRules madeUpRules() {
    RelayRules rules;
    rules.events[kHostCode] = {Kind::HostOnly, 0};
    rules.events[kRefereeCode] = {Kind::RefereeOnly, 0};
    rules.events[kNamesSenderCode] = {Kind::SenderIsActorAt, 1};
    rules.events[kNamesObjectCode] = {Kind::SenderOwnsObjectAt, 0};
    rules.calls["Verdict"] = {Kind::RefereeOnly, 0};
    rules.calls["Vote"] = {Kind::SenderOwnsObjectAt, 0};
    return rules;
}

// The referees of the service: a bare realtime client per room, over a transport the service trusts.
class BareReferees : public RefereeHost {
  public:
    explicit BareReferees(InProcessHub& trusted) : trusted_(trusted) {}
    void roomOpened(const std::string& room) override {
        opened.push_back(room);
        const int n = clients.add(trusted_);
        clients.client(n).connect("referee", "referee");
        rooms[room] = n;
    }
    void roomClosed(const std::string& room) override { closed.push_back(room); }
    RealtimeClient& of(const std::string& room) { return clients.client(rooms.at(room)); }
    Recorder& recorderOf(const std::string& room) { return clients.rec(rooms.at(room)); }
    // Joins every referee that is connected to its room.
    void service(double now) {
        clients.service(now);
        for (const auto& [room, n] : rooms)
            if (clients.client(n).isConnected() && !clients.client(n).inRoom() && asked_.insert(n).second)
                clients.client(n).joinAsReferee(room);
    }

    std::vector<std::string> opened;
    std::vector<std::string> closed;
    RecordedClients clients;
    std::map<std::string, int> rooms;

  private:
    InProcessHub& trusted_;
    std::set<int> asked_;
};

// Players over the plain hub, and the service's referees over a trusted one.
class RefereedRoom : public ::testing::Test {
  protected:
    explicit RefereedRoom(int players = 3, ServiceLimits limits = {}) : service_(limits) {
        service_.addTransport(hub_);
        service_.addTransport(trusted_);
        service_.setRelayRules(madeUpRules());
        service_.setRefereeHost(&referees_);
        for (int n = 0; n < players; ++n) players_.add(hub_);
    }
    void frames(int count = 3) {
        for (int f = 0; f < count; ++f) {
            now_ += 1.0 / 60.0;
            service_.service(now_);
            referees_.service(now_);
            players_.service(now_);
        }
    }
    void fill() {
        for (int n = 0; n < players_.size(); ++n) player(n).connect("1.1", "p" + std::to_string(n));
        frames();
        player(0).createRoom("ABCDEF", Harness::gameOptions());
        frames(6);
        for (int n = 1; n < players_.size(); ++n) player(n).joinRoom("ABCDEF");
        frames(6);
    }
    RealtimeClient& player(int n) { return players_.client(n); }
    Recorder& heard(int n) { return players_.rec(n); }
    RealtimeClient& referee() { return referees_.of("ABCDEF"); }
    Recorder& refereeHeard() { return referees_.recorderOf("ABCDEF"); }

    InProcessHub hub_;
    InProcessHub trusted_{{}, 1, true};
    Service service_;
    BareReferees referees_{trusted_};
    RecordedClients players_;
    double now_ = 0.0;
};

TEST_F(RefereedRoom, TheRefereeJoinsEveryRoomAsNoPlayerAndIsNeverItsHost) {
    fill();
    ASSERT_TRUE(referee().inRoom());
    EXPECT_EQ(referee().localActor(), kRefereeActor);
    EXPECT_TRUE(referee().isReferee());
    EXPECT_EQ(referee().players().size(), 3u) << "the referee sees the players, not itself";
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(player(n).refereeActor(), kRefereeActor);
        EXPECT_FALSE(player(n).isReferee());
        EXPECT_EQ(player(n).players().size(), 3u);
        EXPECT_EQ(player(n).player(kRefereeActor), nullptr);
    }
    // Actor numbers of players go on as if the referee were not there.
    EXPECT_EQ(player(2).localActor(), 3);
    EXPECT_EQ(player(0).room()->maxPlayers, 10);

    // The host leaves: the owner passes to the next player, never to the referee, which stays.
    player(0).leaveRoom();
    frames(6);
    EXPECT_EQ(player(1).hostActor(), 2);
    EXPECT_TRUE(player(1).isHost());
    EXPECT_TRUE(referee().inRoom());
    EXPECT_EQ(player(1).refereeActor(), kRefereeActor);
}

TEST_F(RefereedRoom, CallsToTheRefereeReachItAloneAndTheSceneObjectsAreItsOwn) {
    fill();
    player(1).call(1, "Ready", CallTarget::Referee, {Value(2)});
    frames();
    EXPECT_EQ(refereeHeard().calls, std::vector<std::string>{"1.Ready[2] from 2"});
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(heard(n).calls.empty()) << n;
    referee().registerSceneObject(1);
    player(0).registerSceneObject(1);
    EXPECT_TRUE(referee().isMine(1));
    EXPECT_FALSE(player(0).isMine(1)) << "the host no longer owns the scene objects";
}

TEST_F(RefereedRoom, BeforeItsRefereeJoinsNobodyElseJudgesTheRoomAndWhatIsMeantForItWaits) {
    player(0).connect("1.1", "p0");
    frames();
    player(0).createRoom("ABCDEF", Harness::gameOptions());
    for (int f = 0; f < 6 && !player(0).inRoom(); ++f) frames(1);
    ASSERT_TRUE(player(0).inRoom());
    ASSERT_FALSE(referee().inRoom()) << "the referee joins a moment later";
    EXPECT_EQ(player(0).refereeActor(), kRefereeActor);
    EXPECT_FALSE(player(0).isReferee()) << "the host does not stand in for a referee that is coming";
    player(0).call(1, "Ready", CallTarget::Referee, {Value(1)});
    player(0).raiseEvent(kRefereeCode, {});
    frames(6);
    ASSERT_TRUE(referee().inRoom());
    EXPECT_EQ(refereeHeard().calls, std::vector<std::string>{"1.Ready[1] from 1"});
    EXPECT_EQ(service_.counters().relayRefusedOf(RelayRefusal::NotReferee), 1u);
}

TEST_F(RefereedRoom, OnlyATrustedConnectionJoinsAsReferee) {
    fill();
    RecordedClients intruder;
    intruder.add(hub_);
    intruder.client(0).connect("1.1", "mallory");
    for (int f = 0; f < 3; ++f) {
        now_ += 1.0 / 60.0;
        service_.service(now_);
        intruder.service(now_);
    }
    intruder.client(0).joinAsReferee("ABCDEF");
    for (int f = 0; f < 3; ++f) {
        now_ += 1.0 / 60.0;
        service_.service(now_);
        intruder.service(now_);
    }
    EXPECT_FALSE(intruder.client(0).inRoom());
    ASSERT_EQ(intruder.rec(0).refusals.size(), 1u);
    EXPECT_NE(intruder.rec(0).refusals[0].find("referees"), std::string::npos);
}

// Client 1 is a player who is neither host nor referee; each row is one thing it must not get through.
TEST_F(RefereedRoom, RelayedTrafficAgainstTheRulesIsDroppedAndCountedByReason) {
    fill();
    const std::int32_t mine = player(1).createObject("Player");
    const std::int32_t hosts = player(0).createObject("Player");
    frames();
    struct Case {
        const char* what;
        std::function<void()> send;
        RelayRefusal why;
    };
    const std::vector<Case> cases = {
        {"a host's code", [&] { player(1).raiseEvent(kHostCode, {}); }, RelayRefusal::NotHost},
        {"a referee's code", [&] { player(1).raiseEvent(kRefereeCode, {}); }, RelayRefusal::NotReferee},
        {"a referee's code to a few",
         [&] {
             player(1).raiseEventTo(kRefereeCode, {1, 3}, {});
         },
         RelayRefusal::NotReferee},
        {"a code naming another sender",
         [&] {
             player(1).raiseEvent(kNamesSenderCode, {Value(0), Value(1)});
         },
         RelayRefusal::ForgedSender},
        {"a code naming another's object", [&] { player(1).raiseEvent(kNamesObjectCode, {Value(hosts)}); },
         RelayRefusal::NotOwner},
        {"a referee's call", [&] { player(1).call(2, "Verdict", CallTarget::All, {}); },
         RelayRefusal::NotReferee},
        {"a call on another's object",
         [&] {
             player(1).callTo(2, "Vote", {1, 3}, {Value(hosts)});
         },
         RelayRefusal::NotOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = service_.counters().relayRefusedOf(c.why);
        const auto eventsBefore = heard(0).events.size() + heard(2).events.size();
        const auto callsBefore = heard(0).calls.size() + heard(2).calls.size();
        c.send();
        frames();
        EXPECT_EQ(service_.counters().relayRefusedOf(c.why), before + 1);
        EXPECT_EQ(heard(0).events.size() + heard(2).events.size(), eventsBefore);
        EXPECT_EQ(heard(0).calls.size() + heard(2).calls.size(), callsBefore);
    }
    // What keeps the rules goes through: the host's code, the sender's own name and object, a free code.
    player(0).raiseEvent(kHostCode, {});
    player(1).raiseEvent(kNamesSenderCode, {Value(0), Value(2)});
    player(1).raiseEvent(kNamesObjectCode, {Value(mine)});
    player(1).raiseEvent(kFreeCode, {});
    referee().raiseEvent(kRefereeCode, {});
    referee().raiseEvent(kNamesSenderCode, {Value(0), Value(3)});
    frames();
    EXPECT_EQ(heard(2).events.size(), 6u);
    EXPECT_EQ(service_.worstRuleBreakers(1).front().second, cases.size());
}

class RuleBreakers : public RefereedRoom {
  protected:
    RuleBreakers() : RefereedRoom(2, limits()) {}
    static ServiceLimits limits() {
        ServiceLimits l;
        l.maxRuleBreaks = 3;
        return l;
    }
};

TEST_F(RuleBreakers, ASenderThatKeepsBreakingTheRulesIsDisconnectedAndTheRoomPlaysOn) {
    fill();
    for (int k = 0; k < 2; ++k) player(1).raiseEvent(kRefereeCode, {});
    frames();
    EXPECT_TRUE(player(1).isConnected()) << "below the bound only the messages are dropped";
    player(1).raiseEvent(kRefereeCode, {});
    frames(30);
    EXPECT_FALSE(player(1).isConnected());
    EXPECT_EQ(service_.counters().rulebreakersDropped, 1u);
    EXPECT_TRUE(player(0).inRoom());
    EXPECT_TRUE(referee().inRoom());
}

TEST_F(RefereedRoom, ARoomWhoseRefereeFailsEndsWithAMessageAndTheServiceServesOn) {
    fill();
    referee().disconnect();
    frames(10);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(player(n).inRoom());
        EXPECT_TRUE(player(n).isConnected());
        EXPECT_TRUE(heard(n).has("left"));
    }
    EXPECT_EQ(service_.roomCount(), 0u);
    EXPECT_EQ(referees_.closed, std::vector<std::string>{"ABCDEF"});
    // A new room gets a referee of its own.
    player(0).createRoom("GHIJKL", Harness::gameOptions());
    frames(6);
    EXPECT_TRUE(player(0).inRoom());
    EXPECT_EQ(referees_.opened.back(), "GHIJKL");
    EXPECT_TRUE(referees_.of("GHIJKL").inRoom());
}

TEST_F(RefereedRoom, TheLastPlayerLeavingClosesTheRoomAndLetsItsRefereeGo) {
    fill();
    for (int n = 0; n < 3; ++n) player(n).leaveRoom();
    frames(6);
    EXPECT_EQ(service_.roomCount(), 0u);
    EXPECT_FALSE(referee().inRoom());
    EXPECT_EQ(referees_.closed, std::vector<std::string>{"ABCDEF"});
}

}  // namespace
}  // namespace jelly::server::testing
