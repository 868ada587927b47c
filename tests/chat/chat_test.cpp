#include <gtest/gtest.h>

#include "chat/chat_screen_objects.h"
#include "chat/notice_list.h"
#include "chat_fixture.h"
#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "platform/engine/rect_transform.h"

namespace jelly::chat::testing {
namespace {

using realtime::Value;

TEST_F(ChatFixture, FourQuickLinesGoThenTheFifthIsBlockedAndKeepsItsText) {
    startMatch(2);
    open(0);
    for (const char* line : {"one", "two", "three", "four"}) write(0, line);
    EXPECT_EQ(lines(1).size(), 4u);
    EXPECT_TRUE(chat(0).sendBlocked);
    write(0, "five");
    EXPECT_EQ(lines(1).size(), 4u) << "the block holds the fifth attempt";
    EXPECT_EQ(field(0), "five");
    // A blank attempt counts and is cleared, but sends nothing; the block ends after its three seconds.
    net_.frames(jelly::test::framesIn(ChatTunables::blockSeconds));
    EXPECT_FALSE(chat(0).sendBlocked);
    write(0, "   ");
    EXPECT_EQ(field(0), "");
    write(0, "six");
    ASSERT_EQ(lines(1).size(), 5u);
    EXPECT_EQ(text(1, lines(1).back()->text).text, engine::Text::literal("six"));
    // Every client draws its own line only when the call comes back: the writer has all five too.
    EXPECT_EQ(lines(0).size(), 5u);
}

TEST_F(ChatFixture, ReturnWithThePanelClosedCountsAnAttemptAndSendsNothing) {
    startMatch(2);
    s(0).client().input().pressKey(engine::Key::Return);
    net_.frames(1);
    s(0).client().input().releaseKey(engine::Key::Return);
    net_.frames(6);
    EXPECT_EQ(chat(0).attemptCount, 1);
    EXPECT_TRUE(lines(1).empty());
}

TEST_F(ChatFixture, ReleasingReturnWithThePanelOpenSendsTheTypedLine) {
    startMatch(2);
    open(0);
    ASSERT_TRUE(engine::controls::type(scene(0), "ChatInput", "by key"));
    s(0).client().input().pressKey(engine::Key::Return);
    net_.frames(1);
    EXPECT_TRUE(lines(1).empty()) << "the press alone sends nothing";
    s(0).client().input().releaseKey(engine::Key::Return);
    net_.frames(6);
    ASSERT_EQ(lines(1).size(), 1u);
    EXPECT_EQ(text(1, lines(1)[0]->text).text, engine::Text::literal("by key"));
    EXPECT_EQ(field(0), "");
    EXPECT_TRUE(chat(0).field()->focused) << "the open panel keeps the field ready for the next line";
}

TEST_F(ChatFixture, ADeadWritersLineReachesTheDeadAloneWithTheMarker) {
    startMatch(4);
    kill(2);
    kill(3);
    open(2);
    write(2, "it was P1");
    // The living players' clients never even receive it, so their own filter has nothing to hide.
    for (int living : {0, 1}) {
        EXPECT_TRUE(lines(living).empty()) << "client " << living;
        EXPECT_EQ(chat(living).counters().hiddenFromLiving, 0u) << "client " << living;
    }
    for (int dead : {2, 3}) {
        ASSERT_EQ(lines(dead).size(), 1u) << "client " << dead;
        auto* line = lines(dead)[0];
        EXPECT_TRUE(part(dead, line->deadMarker).activeSelf());
        EXPECT_FLOAT_EQ(image(dead, line->swatchId).color.a, ChatTunables::deadOpacity);
        EXPECT_FLOAT_EQ(image(dead, line->backgroundId).color.a, ChatTunables::deadOpacity);
    }
    // A living writer reaches everybody, the dead included, without the marker.
    open(0);
    write(0, "where are you");
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(lines(i).empty()) << "client " << i;
        EXPECT_FALSE(part(i, lines(i).back()->deadMarker).activeSelf()) << "client " << i;
    }
    // A dead line that reaches a living player's client anyway (an old client sent it to all) stays hidden.
    chat(1).receiveLine(actor(2), "to all", false);
    EXPECT_EQ(lines(1).size(), 1u);
    EXPECT_EQ(chat(1).counters().hiddenFromLiving, 1u);
}

TEST_F(ChatFixture, TheRefereeDecidesADeadWriterIsDeadWhateverItsOwnClientClaims) {
    startMatch(4);
    kill(3);
    // Player 2 is dead everywhere but on its own (patched) client, which sends its lines as a living
    // writer's.
    const auto id = protocol::intProperty(*host().network().player(actor(2)), "ViewID");
    ASSERT_TRUE(id);
    for (int i : {0, 1, 3})
        s(i).view(*id)->gameObject().getComponent<kills::KillController>()->isPlayerAlive = false;
    open(2);
    write(2, "vote P1");
    net_.frames(6);
    for (int living : {0, 1}) EXPECT_TRUE(lines(living).empty()) << "client " << living;
    ASSERT_EQ(lines(3).size(), 1u) << "the dead still hear each other";
    EXPECT_TRUE(part(3, lines(3)[0]->deadMarker).activeSelf()) << "the referee marks the writer dead";
}

TEST_F(ChatFixture, NamesTakeTheRoleColoursEachViewerMaySee) {
    startMatch(4);
    setRole(0, core::Roles::Deserter);
    setRole(1, core::Roles::Deserter);
    setRole(2, core::Roles::Detective);
    setRole(3, core::Roles::Innocent);
    const engine::Color plain = engine::Theme::darkInk;
    struct Case {
        int writer;
        std::vector<engine::Color> seenBy;  // the name's colour on clients 0 to 3
    };
    const Case cases[] = {
        // A deserter's name is tinted only for the other deserter (and the writer, a deserter too).
        {1, {ChatTunables::deserterName, ChatTunables::deserterName, plain, plain}},
        // The detective's name is tinted for everybody.
        {2, std::vector<engine::Color>(4, ChatTunables::detectiveName)},
        {3, std::vector<engine::Color>(4, plain)},
    };
    for (const auto& c : cases) {
        open(c.writer);
        write(c.writer, "hello");
        for (int i = 0; i < 4; ++i) {
            ASSERT_FALSE(lines(i).empty());
            EXPECT_EQ(text(i, lines(i).back()->textName).color, c.seenBy[static_cast<size_t>(i)])
                << "writer " << c.writer << " seen by " << i;
        }
        // The writer's colour goes onto the swatch as the colour material.
        EXPECT_NE(part(0, lines(0).back()->swatchId).getComponent<appearance::ColorHSV>(), nullptr);
    }
}

TEST_F(ChatFixture, ALineWhileThePanelIsClosedShowsTheUnreadMarkerUntilItOpens) {
    startMatch(2);
    auto& marker = part(1, s(1).client().state().get<ChatScreenObjects>().newMessageMarker);
    EXPECT_FALSE(marker.activeSelf());
    open(0);
    write(0, "hi");
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FALSE(part(0, s(0).client().state().get<ChatScreenObjects>().newMessageMarker).activeSelf())
        << "the writer's panel is open";
    open(1);
    EXPECT_FALSE(marker.activeSelf());
    // Closing every screen (a kill, an alert, the round's start) closes the panel too.
    core::GameData::destroyAllScreens(scene(1), false);
    EXPECT_FALSE(chat(1).isOpen());
    net_.frames(jelly::test::framesIn(ChatTunables::panelClipSeconds) + 2);
    open(1);
    // The control does nothing while the panel's clip plays.
    ASSERT_TRUE(engine::controls::press(scene(1), "ChatButton"));
    net_.frames(1);
    ASSERT_TRUE(engine::controls::press(scene(1), "ChatButton"));
    net_.frames(jelly::test::framesIn(ChatTunables::panelClipSeconds) + 2);
    EXPECT_FALSE(chat(1).isOpen()) << "the second press came while the closing clip played";
}

// The meeting's voting screen tells the chat only through its match event: the chat must open with it and the
// notices must stack over the chat until it goes, back to the very place they stood.
TEST_F(ChatFixture, TheVotingScreenOpensTheChatAndHoldsTheNoticesOverItUntilItGoes) {
    startMatch(2);
    auto& notices = *NoticeList::current(s(1).client());
    auto& place = *notices.gameObject().getComponent<engine::RectTransform>();
    ASSERT_TRUE(notices.overChat);
    const auto home = place.anchoredPosition;
    ASSERT_NE(home, notices.overChat->offset);
    EXPECT_FALSE(chat(1).isOpen());

    core::MatchEventHub::of<core::VotingScreenChanged>(s(1).client()).emit({true});
    net_.frames(jelly::test::framesIn(ChatTunables::panelClipSeconds) + 2);
    EXPECT_TRUE(chat(1).isOpen());
    EXPECT_EQ(place.anchoredPosition, notices.overChat->offset);
    EXPECT_FALSE(chat(0).isOpen()) << "another client's voting screen is its own";

    core::MatchEventHub::of<core::VotingScreenChanged>(s(1).client()).emit({false});
    EXPECT_EQ(place.anchoredPosition, home);
}

TEST_F(ChatFixture, ALineNamingAnotherSenderOrTooLongIsDroppedAndCounted) {
    startMatch(3);
    auto* view = s(1).view(protocol::ViewIds::Chat);
    ASSERT_NE(view, nullptr);
    // Client 0 is the room's referee: lines reach the others only as its relay.
    const auto before = core::EventRouter::of(s(0).client()).counters();
    const auto otherBefore = core::EventRouter::of(s(2).client()).counters();
    view->rpc("SendChat", realtime::CallTarget::All, {Value(actor(0)), Value("I am P0"), Value(true)});
    view->rpc("SendChat", realtime::CallTarget::All,
              {Value(actor(1)), Value(std::string(ChatTunables::maxLineCharacters + 1, 'x')), Value(true)});
    view->rpc("SendChat", realtime::CallTarget::All, {Value(actor(1)), Value(3), Value(true)});
    net_.frames(6);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines(i).empty()) << "client " << i;
    EXPECT_EQ(core::EventRouter::of(s(0).client()).counters().refusedNotOwner, before.refusedNotOwner + 1);
    EXPECT_EQ(chat(0).counters().malformed, 2u) << "the long line as the referee relays it, and the number";
    EXPECT_EQ(core::EventRouter::of(s(2).client()).counters().refusedNotHost, otherBefore.refusedNotHost + 3)
        << "a line straight from a player is no relay of the referee";
}

TEST_F(ChatFixture, TypedTagsAndLongLinesAreTakenAsTyped) {
    startMatch(2);
    open(0);
    const std::string typed = "<color=red>red?</color> <b>no</b>";
    write(0, typed);
    ASSERT_EQ(lines(1).size(), 1u);
    EXPECT_EQ(text(1, lines(1)[0]->text).text, engine::Text::literal(typed));
    EXPECT_EQ(text(1, lines(1)[0]->textName).text, engine::Text::literal(s(0).network().nickname()));
    // The field holds two hundred characters, counted as characters, not bytes.
    std::string longLine;
    for (int k = 0; k < 250; ++k) longLine += "é";
    write(0, longLine);
    ASSERT_EQ(lines(1).size(), 2u);
    std::string expected;
    for (int k = 0; k < ChatTunables::maxLineCharacters; ++k) expected += "é";
    EXPECT_EQ(text(1, lines(1)[1]->text).text, engine::Text::literal(expected));
}

TEST(ChatCharacters, CountAndCutWholeUtf8Characters) {
    EXPECT_EQ(MatchChat::characters(""), 0u);
    EXPECT_EQ(MatchChat::characters("aé€😀"), 4u);
    EXPECT_EQ(MatchChat::cutToCharacters("aé€😀", 2), "aé");
    EXPECT_EQ(MatchChat::cutToCharacters("aé€😀", 3), "aé€");
    EXPECT_EQ(MatchChat::cutToCharacters("ab", 5), "ab");
}

}  // namespace
}  // namespace jelly::chat::testing
