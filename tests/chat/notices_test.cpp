#include <gtest/gtest.h>

#include "chat/chat_match_events.h"
#include "chat/notice_list.h"
#include "chat/notification_handler.h"
#include "chat_fixture.h"
#include "core/match_event_hub.h"

namespace jelly::chat::testing {
namespace {

class NoticesTest : public ChatFixture {
  protected:
    std::vector<NotificationHandler*> notices(int i) {
        std::vector<NotificationHandler*> out;
        // A notice already marked for destruction is left out, so an empty result means none is
        // still showing.
        for (auto* n : scene(i).findAllComponents<NotificationHandler>())
            if (!n->gameObject().isBeingDestroyed()) out.push_back(n);
        return out;
    }
};

TEST_F(NoticesTest, PlainFaceAndGoneVariantsShowTogetherAndEachRemovesItself) {
    startMatch(2);
    std::vector<std::string> shown;
    auto seen =
        core::MatchEventHub::of<chat::NoticeShown>(s(0).client()).subscribe([&](const chat::NoticeShown& e) {
            shown.push_back(e.text + "@" + std::to_string(e.actor));
        });
    auto& client = s(0).client();
    NoticeList::notify(client, "plain", -1);
    NoticeList::notify(client, "face", actor(1));
    // A player no longer in the room has no colour to give: the plain variant.
    NoticeList::notify(client, "gone", 77);
    net_.frames(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"plain@-1", "face@" + std::to_string(actor(1)), "gone@-1"}));
    const auto list = notices(0);
    ASSERT_EQ(list.size(), 3u);
    struct Expect {
        bool face;
        const char* text;
    };
    const Expect expected[] = {{false, "plain"}, {true, "face"}, {false, "gone"}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(expected[k].text);
        auto* n = list[k];
        EXPECT_EQ(part(0, n->Ico).activeSelf(), expected[k].face);
        EXPECT_EQ(part(0, n->Normal).activeSelf(), !expected[k].face);
        EXPECT_EQ(text(0, expected[k].face ? n->UIText : n->UITextNormal).text, expected[k].text);
        EXPECT_EQ(part(0, n->Head).getComponent<appearance::ColorHSV>() != nullptr, expected[k].face);
    }
    // Fading towards the end of its animation, then gone.
    net_.frames(jelly::test::framesIn(ChatTunables::noticeSeconds * 0.9));
    ASSERT_EQ(notices(0).size(), 3u);
    EXPECT_LT(text(0, notices(0)[0]->UITextNormal).color.a, 0.5f);
    net_.frames(jelly::test::framesIn(ChatTunables::noticeSeconds * 0.2));
    EXPECT_TRUE(notices(0).empty());
}

TEST_F(NoticesTest, APlayerLeavingShowsItsNoticeOnTheOthers) {
    startMatch(3);
    const std::string name = s(2).network().nickname();
    s(2).network().leaveRoom();
    ASSERT_TRUE(net_.runUntil([&] { return !notices(0).empty() && !notices(1).empty(); }, 2));
    for (int i : {0, 1}) {
        auto* n = notices(i)[0];
        EXPECT_TRUE(part(i, n->Normal).activeSelf());
        // Only the nickname goes through literal, as it is player text; the fixed ending is
        // appended as it stands.
        EXPECT_EQ(text(i, n->UITextNormal).text, engine::Text::literal(name) + " HA SALIDO DE LA PARTIDA");
    }
}

}  // namespace
}  // namespace jelly::chat::testing
