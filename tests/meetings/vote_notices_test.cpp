#include <string>
#include <vector>

#include "chat/notice_list.h"
#include "chat/notification_handler.h"
#include "meeting_fixture.h"
#include "meetings/vote_column.h"
#include "platform/engine/rect_transform.h"

namespace jelly::meetings::testing {
namespace {

constexpr int kInnocent = 2, kDeserter = 0;

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class VoteNoticesTest : public MeetingFixture {
  protected:
    // The notices are drawn only inside their list's rectangle.
    engine::Rect noticeList(size_t i) {
        auto* list = chat::NoticeList::current(s(i).client());
        EXPECT_NE(list, nullptr);
        return list ? list->gameObject().getComponent<engine::RectTransform>()->canvasRect() : engine::Rect{};
    }
    int noticesShown(size_t i) {
        int n = 0;
        for (auto* h : scene(i).findAllComponents<chat::NotificationHandler>())
            if (!h->gameObject().isBeingDestroyed() && h->gameObject().activeInHierarchy()) ++n;
        return n;
    }
};

// Each vote raises a notice on every client while the seats are up: the notices must cover no seat, empty
// or taken, and the list goes back to its corner once play resumes.
TEST_F(VoteNoticesTest, VoteNoticesCoverNoSeatAndTheListReturnsWhenPlayResumes) {
    play({kInnocent, kInnocent, kInnocent, kInnocent, kInnocent, kDeserter});
    std::vector<engine::Rect> corner;
    for (size_t i = 0; i < net_.size(); ++i) corner.push_back(noticeList(i));
    emergency(0);
    untilVoting();
    // An innocent voted out: the round goes on, so play resumes after the meeting.
    for (size_t i = 0; i < 4; ++i) ASSERT_TRUE(voteFor(i, 4)) << "voter " << i;
    for (size_t i = 0; i < net_.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_GE(noticesShown(i), 4) << "the votes' notices are showing";
        auto* t = voteScreen(i);
        ASSERT_NE(t, nullptr);
        const engine::Rect list = noticeList(i);
        int seats = 0;
        for (auto* seat : t->gameObject().children()) {
            if (!seat->getComponent<VoteColumn>()) continue;
            ++seats;
            EXPECT_FALSE(overlap(list, seat->getComponent<engine::RectTransform>()->canvasRect()))
                << "the notices cover seat " << seat->name();
        }
        EXPECT_EQ(seats, 10);
        EXPECT_GE(list.x, 0.0f);
        EXPECT_GE(list.y, 0.0f);
        EXPECT_LE(list.x + list.w, engine::RectTransform::kCanvasWidth);
        EXPECT_LE(list.y + list.h, engine::RectTransform::kCanvasHeight);
    }
    ASSERT_TRUE(untilPlayingAgain()) << "the meeting never ended";
    for (size_t i = 0; i < net_.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        const engine::Rect list = noticeList(i);
        EXPECT_EQ(list.x, corner[i].x);
        EXPECT_EQ(list.y, corner[i].y);
        EXPECT_EQ(list.w, corner[i].w);
        EXPECT_EQ(list.h, corner[i].h);
    }
}

}  // namespace
}  // namespace jelly::meetings::testing
