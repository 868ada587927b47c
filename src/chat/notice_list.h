#pragma once

#include <optional>
#include <string>

#include "core/notice_board.h"
#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"
#include "platform/engine/screen_builder.h"

namespace jelly::engine {
class Client;
}

namespace jelly::chat {

// The match screen's list of notices: any code raises one through notify (or the match event for
// notices), and the list stacks them at the screen's edge.
class NoticeList : public core::NoticeBoard {
  public:
    void awake() override;
    void onDestroy() override;

    // Shows a notice with the face of player actorN (-1 for none) on the client's current match screen;
    // nothing when the client has no list of notices.
    static void notify(engine::Client& client, const std::string& noti, int actorN);
    // The client's current list, or nullptr.
    static NoticeList* current(engine::Client& client);

    // The container that holds the notice lines, and the notice template.
    engine::ObjectId content = 0;
    std::string noticeTemplate{"Notification"};
    // The list's place over the chat column, for screens whose seats fill its own corner; none: it stays.
    std::optional<engine::Place> overChat;

    // Moves the list, with the notices it shows, over the chat column (true) or back where it was (false).
    void stackOverChat(bool over);

    engine::ObjectId noticesHolder() const override { return content; }

  private:
    void show(const std::string& noti, int actorN);

    core::Subscription raised_;
    // Where the list stood before it moved over the chat; set while it is there.
    std::optional<engine::Place> home_;
    engine::SceneSingleton<core::NoticeBoard> registration_;
};

}  // namespace jelly::chat
