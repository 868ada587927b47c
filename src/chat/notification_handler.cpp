#include "chat/notification_handler.h"

#include <algorithm>

#include "appearance/portrait_tint.h"
#include "chat/chat_match_events.h"
#include "chat/chat_tunables.h"
#include "core/match_event_hub.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::chat {

namespace {
constexpr const char* kEnd = "CompleteAnim";
}  // namespace

void NotificationHandler::awake() {
    onMessage(kEnd, [this] { animationEnded(); });
}

void NotificationHandler::start() {
    auto* session = session::GameSession::of(client());
    const auto* p = actorNumber != -1 && session ? session->network().player(actorNumber) : nullptr;
    auto show = [this](engine::ObjectId id, bool shown) {
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(shown);
    };
    // A player who left between the event and the notice has no colour to give: the plain variant shows.
    const bool face = p != nullptr;
    show(Normal, !face);
    show(Ico, face);
    if (face)
        if (auto* head = Head ? scene().findById(Head) : nullptr)
            if (auto colour = protocol::intProperty(*p, protocol::PlayerKeys::MyColor))
                appearance::PortraitTint::tintPortrait(client(), *colour, *head);
    for (auto id : {UIText, UITextNormal})
        if (auto* o = id ? scene().findById(id) : nullptr)
            if (auto* t = o->getComponent<engine::Text>()) t->text = shownText;
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>()) clips->play("Notification");
    core::MatchEventHub::of<chat::NoticeShown>(client()).emit({shownText, face ? actorNumber : -1});
}

std::string NotificationHandler::noticeText() const {
    for (const auto id : {UIText, UITextNormal}) {
        const auto* o = id ? scene().findById(id) : nullptr;
        if (const auto* t = o ? o->getComponent<engine::Text>() : nullptr; t && !t->text.empty())
            return t->text;
    }
    return shownText;
}

void NotificationHandler::update() {
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!clips || !clips->isPlaying()) return;
    const double t = clips->normalizedTime();
    const double from = ChatTunables::noticeFadeFrom;
    // Up to 0.7 of the clip the notice keeps full opacity, then it falls in a straight line: at
    // 0.85 it is 0.15 / 0.3 = 0.5, and at 1 it is 0.
    fade(t <= from ? 1.0f : static_cast<float>(std::clamp((1.0 - t) / (1.0 - from), 0.0, 1.0)));
}

void NotificationHandler::fade(float alpha) {
    // Every picture and text of the notice keeps its own colour and follows the animation's opacity.
    if (looks_.empty()) {
        // The first call walks the object tree and records each opacity before anything has been
        // scaled. The list is not rebuilt, so a part added later would not fade.
        std::vector<engine::GameObject*> todo{&gameObject()};
        while (!todo.empty()) {
            auto* o = todo.back();
            todo.pop_back();
            if (auto* image = o->getComponent<engine::Image>())
                looks_.push_back({o->id(), false, image->color.a});
            if (auto* text = o->getComponent<engine::Text>())
                looks_.push_back({o->id(), true, text->color.a});
            for (auto* c : o->children()) todo.push_back(c);
        }
    }
    for (const auto& look : looks_) {
        // Parts are held by id and looked up each time, so one that has been destroyed is skipped.
        auto* o = scene().findById(look.id);
        if (!o) continue;
        if (look.text) {
            // The factor applies to the recorded opacity: 0.8 at half fade gives 0.4. Scaling the
            // current value instead would compound from frame to frame.
            if (auto* text = o->getComponent<engine::Text>()) text->color.a = alpha * look.alpha;
        } else if (auto* image = o->getComponent<engine::Image>()) {
            image->color.a = alpha * look.alpha;
        }
    }
}

void NotificationHandler::animationEnded() {
    scene().destroy(gameObject());
}

}  // namespace jelly::chat
