#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_match_events.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/hack_points.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/subscription.h"
#include "device_match.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "devices/scan_display.h"
#include "devices/scan_referee.h"
#include "devices/scanner_names.h"
#include "kills/kill_controller.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/view_ids.h"

namespace jelly::devices::testing {
namespace {

using core::HackPoints;
using realtime::Value;
using N = ScannerNames;

// The room of three with player 1 as the detective; what every client showed of notices and verdicts.
class ScannerTest : public DeviceMatch {
  public:
    void SetUp() override {
        DeviceMatch::SetUp();
        if (HasFatalFailure()) return;
        setRole(1, core::Roles::Detective);
        notices_.assign(kPlayers, {});
        verdicts_.assign(kPlayers, {});
        for (int k = 0; k < kPlayers; ++k) {
            held_.push_back(core::MatchEventHub::of<chat::NoticeShown>(client(k)).subscribe(
                [this, k](const chat::NoticeShown& e) { notices(k).push_back(e); }));
            held_.push_back(core::MatchEventHub::of<core::ScanShown>(client(k)).subscribe(
                [this, k](const core::ScanShown& e) {
                    verdicts(k).push_back({e, client(k).clock().time()});
                }));
        }
    }

    // The three standing together around (0, 8), the detective in the middle.
    void together() {
        moveTo(0, kSpot + engine::Vec2{-2, 0});
        moveTo(1, kSpot);
        moveTo(2, kSpot + engine::Vec2{2, 0});
    }
    void purse(int i, std::string_view token) { core::GameData::statics(client(i)).hackPoints = token; }
    int points(int i) { return HackPoints::count(core::GameData::statics(client(i)).hackPoints); }
    // Opens the detective's tablet with the hack control and presses its scanner button.
    void openList() {
        auto& c = client(1);
        auto* control = scene(1).findById(core::GameData::statics(c).hackControl);
        ASSERT_NE(control, nullptr);
        control->setActive(true);
        c.input().pressButton(std::string(HackingNames::hackButton));
        frames(1);
        c.input().releaseButton(std::string(HackingNames::hackButton));
        frames(1);
        ASSERT_NE(named(1, std::string(HackingNames::hackRoot)), nullptr) << "the tablet opens";
        press(1, std::string(HackingNames::openScannerButton));
    }
    bool listOpen() { return !tagged(1, std::string(N::detectorTag)).empty(); }
    bool listed(int owner) { return named(1, std::to_string(viewId(owner))) != nullptr; }
    bool tabletOpen() { return named(1, std::string(HackingNames::hackRoot)) != nullptr; }
    std::string display() {
        auto* o = named(1, std::string(N::display));
        return o && o->activeInHierarchy() ? o->getComponent<engine::Text>()->text : "";
    }
    std::string nick(int i) { return engine::Text::literal("P" + std::to_string(i)); }
    double now() { return client(1).clock().time(); }
    // Starts a scan of a listed player; the time of the press.
    double scan(int owner) {
        EXPECT_TRUE(press(1, std::to_string(viewId(owner)))) << "the row of player " << owner;
        return now();
    }

    struct Verdict {
        core::ScanShown shown;
        double at;
    };
    static constexpr engine::Vec2 kSpot{0, 8};
    static constexpr engine::Vec2 kFar{0, 20};
    std::vector<chat::NoticeShown>& notices(int k) { return notices_[static_cast<size_t>(k)]; }
    std::vector<Verdict>& verdicts(int k) { return verdicts_[static_cast<size_t>(k)]; }
    EventTap& tap(int k) { return *taps_[static_cast<size_t>(k)]; }
    std::vector<std::vector<chat::NoticeShown>> notices_;
    std::vector<std::vector<Verdict>> verdicts_;
    std::vector<core::Subscription> held_;
};

// A scanned player and the three wordings of the verdict, each without the nickname that the test
// puts in front, plus the event code the other clients must receive.
struct VerdictCase {
    int target;
    bool impostor;
    const char* tablet;     // the verdict on the detective's tablet, after the nickname
    const char* own;        // the detective's own notice, after the nickname
    const char* everybody;  // the others' notice, after the nickname
    std::uint8_t code;
};

class ScanVerdictTest : public ScannerTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ScanVerdictTest, AScanCountsDownChargesThePointAndAnnouncesTheVerdictToEverybody) {
    const auto& c = GetParam();
    together();
    purse(1, HackPoints::One);
    openList();
    EXPECT_EQ(points(1), 1) << "opening the list from one point costs nothing";
    frames(6);
    ASSERT_TRUE(listed(0) && listed(2)) << "both players beside the detective are listed within 0.1 s";
    const double pressed = scan(c.target);
    EXPECT_EQ(display(), "Escaneando a: " + nick(c.target) + "...\n34 segundos restantes");
    auto* list = named(1, std::string(N::scrollScan));
    EXPECT_TRUE(list && !list->activeInHierarchy()) << "the list hides while scanning";
    seconds(10);
    EXPECT_EQ(display(), "Escaneando a: " + nick(c.target) + "...\n24 segundos restantes");
    // The countdown's last tick shows 0; the point goes as the countdown ends, the verdict a second later.
    ASSERT_TRUE(net_.runUntil([&] { return display().find("\n0 segundos") != std::string::npos; }, 30));
    EXPECT_EQ(points(1), 1);
    ASSERT_TRUE(net_.runUntil([&] { return !verdicts(1).empty(); }, 3));
    EXPECT_NEAR(verdicts(1)[0].at - pressed, 36.0, 2.0 / 60);
    EXPECT_EQ(points(1), 0) << "a finished scan empties the purse";
    EXPECT_EQ(display(), nick(c.target) + c.tablet);
    EXPECT_EQ(verdicts(1)[0].shown.target, actor(c.target));
    EXPECT_EQ(verdicts(1)[0].shown.impostor, c.impostor);
    EXPECT_TRUE(notices(1).empty()) << "the notices wait 2.5 s after the verdict";
    EXPECT_EQ(tap(2).count(c.code), 0);

    seconds(2.6);
    ASSERT_EQ(notices(1).size(), 1u);
    EXPECT_EQ(notices(1)[0].text, nick(c.target) + c.own);
    EXPECT_EQ(notices(1)[0].actor, actor(c.target)) << "with the scanned player's face";
    // The referee (the host) announces it; the detective's client hears it too and keeps its own notice.
    for (int k : {1, 2}) EXPECT_EQ(tap(k).count(c.code, actor(0)), 1) << k;
    EXPECT_EQ(notices(1).size(), 1u);
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(notices(k).size(), 1u);
        EXPECT_EQ(notices(k)[0].text, nick(c.target) + c.everybody) << "in Spanish in every language";
        EXPECT_EQ(notices(k)[0].actor, actor(c.target));
        ASSERT_EQ(verdicts(k).size(), 1u);
        EXPECT_EQ(verdicts(k)[0].shown.target, actor(c.target));
        EXPECT_EQ(verdicts(k)[0].shown.impostor, c.impostor);
    }
    seconds(0.5);
    EXPECT_FALSE(tabletOpen()) << "the tablet hides after the announcement";
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, ScanVerdictTest,
    ::testing::Values(VerdictCase{0, true, " is:\n<color=red>impostor</color>",
                                  " has been found <<color=red>impostor</color>> by the scanner",
                                  " ha sido declarado como <<color=red>desertor</color>> por el escaner",
                                  protocol::EventCode::kScannedDeserter},
                      VerdictCase{2, false, " is:\n<color=red>innocent</color>",
                                  " has been found <<color=green>innocent</color>> by the scanner",
                                  " ha sido declarado como <<color=green>inocente</color>> por el escaner",
                                  protocol::EventCode::kScannedInnocent}),
    [](const ::testing::TestParamInfo<VerdictCase>& i) {
        return std::string(i.param.impostor ? "Deserter" : "Innocent");
    });

// Which sabotage breaks the scan, the language chosen on the detective's client, and the error its
// tablet must then show.
struct InterruptCase {
    bool electricity;
    int language;
    const char* error;
};

class ScanInterruptTest : public ScannerTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(ScanInterruptTest, ASabotageStopsTheScanWithItsErrorAndNothingIsChargedOrAnnounced) {
    const auto& c = GetParam();
    client(1).localization().select(c.language);
    together();
    purse(1, HackPoints::One);
    openList();
    frames(6);
    const double pressed = scan(2);
    seconds(10);
    Hacking::startSabotage(
        client(0), c.electricity ? core::SabotageKind::Lights : core::SabotageKind::TeleportSystem, false);
    frames(3);
    EXPECT_NE(display().find("segundos restantes"), std::string::npos) << "until the next tick";
    ASSERT_TRUE(net_.runUntil([&] { return display() == c.error; }, 1.1));
    const double error = now();
    EXPECT_NEAR(error - pressed, 11.0, 2.0 / 60) << "the tick after the sabotage shows the error";
    // The countdown ends at the tick after the error; the tablet hides three seconds later.
    seconds(3.9);
    EXPECT_TRUE(tabletOpen());
    seconds(0.5);
    EXPECT_FALSE(tabletOpen());
    seconds(5);
    EXPECT_EQ(points(1), 1) << "an interrupted scan costs nothing";
    for (int k = 0; k < kPlayers; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(verdicts(k).empty());
        EXPECT_EQ(tap(k).count(protocol::EventCode::kScannedInnocent), 0);
        EXPECT_EQ(tap(k).count(protocol::EventCode::kScannedDeserter), 0);
        for (const auto& n : notices(k)) EXPECT_EQ(n.text.find("scanner"), std::string::npos) << n.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sabotages, ScanInterruptTest,
    ::testing::Values(InterruptCase{true, 0, "ERROR: Fix the electricity first"},
                      InterruptCase{false, 0, "ERROR: Fix the teleport system first"},
                      InterruptCase{true, 1, "ERROR: Primero repará la electricidad"},
                      InterruptCase{false, 1, "ERROR: Primero repará el sistema de teletransportación"}),
    [](const ::testing::TestParamInfo<InterruptCase>& i) {
        return std::string(i.param.electricity ? "Electricity" : "Teleport") +
               (i.param.language == 0 ? "English" : "Spanish");
    });

TEST_F(ScannerTest, OpeningTheListCostsAsThePurseAllows) {
    struct Case {
        std::string_view start;
        bool opens;
        int after;
    };
    together();
    // An empty purse opens nothing. A single point opens the list and stays until a scan finishes,
    // while two points are taken at once on opening.
    for (const auto& c :
         {Case{HackPoints::Zero, false, 0}, Case{HackPoints::One, true, 1}, Case{HackPoints::Two, true, 0}}) {
        SCOPED_TRACE(std::string(c.start));
        purse(1, c.start);
        openList();
        frames(6);
        EXPECT_EQ(listOpen(), c.opens);
        EXPECT_EQ(points(1), c.after);
        // The tablet must be gone before the next round of the loop, which opens a new one with
        // another purse.
        ASSERT_TRUE(press(1, std::string(HackingNames::closeButton)));
        seconds(0.5);
        ASSERT_FALSE(tabletOpen());
    }
}

TEST_F(ScannerTest, OnlyLivingPlayersNearTheDetectiveAreListedAndOnlyWhileTheyAreNear) {
    // Players 0 and 2 together but away from the detective: nobody near the detective, nobody listed (a
    // range on another's avatar would list them).
    moveTo(1, kSpot);
    moveTo(0, kFar);
    moveTo(2, kFar + engine::Vec2{1, 0});
    purse(1, HackPoints::Two);
    openList();
    frames(6);
    ASSERT_TRUE(listOpen());
    EXPECT_FALSE(listed(0) || listed(2));
    // Player 0 stays behind, so the row that appears must come from this player's own distance.
    moveTo(2, kSpot + engine::Vec2{2, 0});
    EXPECT_TRUE(listed(2)) << "walking into range lists a player";
    EXPECT_FALSE(listed(0));
    moveTo(2, kFar);
    EXPECT_FALSE(listed(2)) << "walking out of range takes the row away";
    // A killed player, as the detective's client marks the avatar, is never listed.
    avatar(1, 0)->setTag(std::string(N::deadTag));
    moveTo(0, kSpot + engine::Vec2{-2, 0});
    moveTo(2, kSpot + engine::Vec2{2, 0});
    // Both players are now equally near, so player 2's row proves that the range works and the
    // dead tag alone keeps player 0 out.
    EXPECT_TRUE(listed(2));
    EXPECT_FALSE(listed(0));
}

TEST_F(ScannerTest, TheDetectiveWalkingUpToPlayersStandingStillListsThemAndWalkingOffDropsThem) {
    moveTo(1, kFar);
    moveTo(0, kSpot + engine::Vec2{-2, 0});
    moveTo(2, kSpot + engine::Vec2{2, 0});
    purse(1, HackPoints::Two);
    openList();
    // Long enough for the others' bodies to rest asleep on the detective's client.
    seconds(1.0);
    ASSERT_TRUE(listOpen());
    EXPECT_FALSE(listed(0) || listed(2));
    // Makes sure the case is the intended one: if the bodies were awake, the expectations below
    // would not show that sleeping ones are noticed.
    for (int owner : {0, 2})
        EXPECT_TRUE(avatar(1, owner)->getComponent<engine::Rigidbody>()->isSleeping()) << "player " << owner;
    moveTo(1, kSpot);
    EXPECT_TRUE(listed(0) && listed(2)) << "the range reaches players who do not move";
    moveTo(1, kFar);
    EXPECT_FALSE(listed(0) || listed(2)) << "and lets them go as the detective walks off";
}

// Only the referee (the host, player 0, here) knows the scanned player's role, so a verdict from anybody
// else, the detective's own client among them, is refused; the referee's on a stranger shows nothing.
TEST_F(ScannerTest, AVerdictFromAnyoneButTheRefereeOrOnAStrangerIsDropped) {
    struct Case {
        const char* what;
        int sender;
        std::uint8_t code;
        std::int32_t target;  // -1: player 2
        bool shown;
    };
    const Case cases[] = {
        {"an innocent's verdict", 2, protocol::EventCode::kScannedDeserter, -1, false},
        {"the detective's own verdict", 1, protocol::EventCode::kScannedInnocent, -1, false},
        {"the referee's verdict on a stranger", 0, protocol::EventCode::kScannedDeserter, 999, false},
        {"the referee's verdict", 0, protocol::EventCode::kScannedInnocent, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t target = c.target < 0 ? actor(2) : c.target;
        // An innocent's client shows the notices; the referee judges the innocent's forgery itself.
        const int viewer = c.sender == 2 ? 0 : 2;
        const auto refusedBefore = core::EventRouter::of(client(viewer)).counters().refusedNotHost;
        const auto noticesBefore = notices(viewer).size();
        const auto verdictsBefore = verdicts(viewer).size();
        forge(c.sender, c.code, {Value(target)});
        frames(3);
        EXPECT_EQ(notices(viewer).size() - noticesBefore, c.shown ? 1u : 0u);
        EXPECT_EQ(verdicts(viewer).size() - verdictsBefore, c.shown ? 1u : 0u);
        EXPECT_EQ(core::EventRouter::of(client(viewer)).counters().refusedNotHost - refusedBefore,
                  c.sender == 0 ? 0u : 1u);
    }
}

// The referee answers a scan request only from the living detective, about a player in the room, while no
// sabotage is on, once a scan's countdown at most; it tells the verdict to the detective alone first, and
// everybody hears it 2.5 s later.
TEST_F(ScannerTest, TheRefereeAnswersOnlyTheLivingDetectivesScanRequest) {
    auto* judge = scene(0).find("ScanReferee")->getComponent<ScanReferee>();
    ASSERT_NE(judge, nullptr);
    auto ask = [&](int i, std::int32_t target) {
        auto& s = net_.session(static_cast<size_t>(i));
        core::EventRouter::of(client(i)).call(*s.view(protocol::ViewIds::Roles), protocol::ScanAsked{target});
        seconds(3);
    };
    auto announced = [&] {
        int n = 0;
        for (int k : {1, 2})
            n += tap(k).count(protocol::EventCode::kScannedDeserter) +
                 tap(k).count(protocol::EventCode::kScannedInnocent);
        return n;
    };
    ask(2, actor(0));
    EXPECT_EQ(judge->refused(), 1u) << "an innocent is no detective";
    ask(1, 999);
    EXPECT_EQ(judge->refused(), 2u) << "nobody to scan";
    Hacking::startSabotage(client(0), core::SabotageKind::Lights, false);
    frames(3);
    ask(1, actor(0));
    EXPECT_EQ(judge->refused(), 3u) << "a sabotage stops every scan";
    Hacking::endSabotage(client(0), core::SabotageKind::Lights, false);
    frames(3);
    EXPECT_EQ(announced(), 0);

    ask(1, actor(0));
    EXPECT_EQ(judge->refused(), 3u);
    EXPECT_EQ(tap(2).count(protocol::EventCode::kScannedDeserter, actor(0)), 1) << "the deserter's verdict";
    ask(1, actor(2));
    EXPECT_EQ(judge->refused(), 4u) << "a scan runs its whole countdown before the next verdict";

    seconds(35);
    avatar(0, 1)->getComponent<kills::KillController>()->isPlayerAlive = false;
    ask(1, actor(2));
    EXPECT_EQ(judge->refused(), 5u) << "a dead detective scans nobody";
    EXPECT_EQ(announced(), 2) << "only the one verdict, heard by the detective and the innocent";
}

}  // namespace
}  // namespace jelly::devices::testing
