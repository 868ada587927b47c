#pragma once

#include <string>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::engine {
class Client;
}

namespace jelly::chat {

// The match screen's list of notices: any code raises one through CallNotification (or the match event for
// notices), and the list stacks them at the screen's edge.
class NotifationsHandGlobal : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // Shows a notice with the face of player actorN (-1 for none) on the client's current match screen;
    // nothing when the client has no list of notices.
    static void CallNotification(engine::Client& client, const std::string& noti, int actorN);
    // The client's current list, or nullptr.
    static NotifationsHandGlobal* NHD(engine::Client& client);

    // The container that holds the notice lines, and the notice template.
    engine::ObjectId content = 0;
    std::string notificationPrefab{"Notification"};

  private:
    void show(const std::string& noti, int actorN);

    core::Subscription raised_;
    engine::SceneSingleton<NotifationsHandGlobal> registration_;
};

}  // namespace jelly::chat
