#include "chat/notice_list.h"

#include "chat/notification_handler.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace jelly::chat {

namespace {

void put(engine::RectTransform& rt, const engine::Place& place) {
    rt.anchorMin = rt.anchorMax = place.anchor;
    rt.anchoredPosition = place.offset;
    rt.sizeDelta = place.size;
}

}  // namespace

void NoticeList::awake() {
    registration_.claim(client(), &core::NoticeBoard::slot, *this);
    // The game raises its notices as a match event wherever they happen; this list shows them.
    raised_ = core::MatchEventHub::of<core::NoticeRaised>(client()).subscribe(
        [this](const core::NoticeRaised& e) { show(e.text, e.playerNumber); });
}

void NoticeList::onDestroy() {
    raised_ = {};
    registration_.release();
}

void NoticeList::stackOverChat(bool over) {
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (!rt || !overChat || over == home_.has_value()) return;
    if (over) {
        home_ = engine::Place{rt->anchorMin, rt->anchoredPosition, rt->sizeDelta};
        put(*rt, *overChat);
    } else {
        put(*rt, *home_);
        home_.reset();
    }
}

NoticeList* NoticeList::current(engine::Client& client) {
    // The client's board is always a notice list: only the chat registers one.
    return static_cast<NoticeList*>(core::NoticeBoard::current(client));
}

void NoticeList::notify(engine::Client& client, const std::string& noti, int actorN) {
    if (auto* list = current(client)) list->show(noti, actorN);
}

void NoticeList::show(const std::string& noti, int actorN) {
    auto* holder = content ? scene().findById(content) : nullptr;
    auto* notice = holder ? scene().instantiate(noticeTemplate, {}, 0, holder) : nullptr;
    auto* handler = notice ? notice->getComponent<NotificationHandler>() : nullptr;
    if (!handler) {
        client().log().warning("No notice template \"" + noticeTemplate + "\"; notice \"" + noti +
                               "\" not shown");
        return;
    }
    handler->actorNumber = actorN;
    handler->shownText = noti;
    notice->setActive(true);
}

}  // namespace jelly::chat
