#include "chat/notifations_hand_global.h"

#include "chat/notification_handler.h"
#include "core/match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::chat {

namespace {

struct NoticesRegistry {
    NotifationsHandGlobal* list = nullptr;
};

// Returns a reference to the stored pointer, not a copy, so the registration that receives this
// function can write it.
NotifationsHandGlobal*& slot(engine::Client& client) {
    return client.state().get<NoticesRegistry>().list;
}

}  // namespace

void NotifationsHandGlobal::awake() {
    registration_.claim(client(), &slot, *this);
    // The game raises its notices as a match event wherever they happen; this list shows them.
    raised_ = core::MatchEvents::of(client()).noticeRaised.subscribe(
        [this](const core::NoticeRaised& e) { show(e.text, e.playerNumber); });
}

void NotifationsHandGlobal::onDestroy() {
    // The handler captures this component, so the subscription has to end before the component
    // does.
    raised_ = {};
    registration_.release();
}

NotifationsHandGlobal* NotifationsHandGlobal::NHD(engine::Client& client) {
    return slot(client);
}

void NotifationsHandGlobal::CallNotification(engine::Client& client, const std::string& noti, int actorN) {
    if (auto* list = NHD(client)) list->show(noti, actorN);
}

void NotifationsHandGlobal::show(const std::string& noti, int actorN) {
    // A null runs through all three steps, so a missing container, template or handler component
    // ends in the same warning.
    auto* holder = content ? scene().findById(content) : nullptr;
    auto* notice = holder ? scene().instantiate(notificationPrefab, {}, 0, holder) : nullptr;
    auto* handler = notice ? notice->getComponent<NotificationHandler>() : nullptr;
    if (!handler) {
        client().log().warning("No notice template \"" + notificationPrefab + "\"; notice \"" + noti +
                               "\" not shown");
        return;
    }
    // Both fields are set before activation because the handler's start reads them once.
    handler->actorNumber = actorN;
    handler->NotificationText = noti;
    notice->setActive(true);
}

}  // namespace jelly::chat
