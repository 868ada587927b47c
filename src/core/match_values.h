#pragma once

#include "platform/engine/component.h"

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// Vision and timing values shared by the match; the component sits on "EventSystem", its values live per
// client.
class MatchValues : public engine::Component {
  public:
    // The client's vision values (the drawing of the cone reads and changes them).
    struct Values {
        float currentVisionDistance = 14;
        float fullVisionDistance = 14;
        bool visionChanging = false;
    };

    // The client's vision values.
    static Values& values(engine::Client& client);
    // Kill cooldown in whole seconds: the room rule "rechargetime" as it stands right now.
    static int killCooldown(engine::Client& client);
    // Call cooldown in whole seconds: the room rule "startnewdiscuss" as it stands right now.
    static int callCooldown(engine::Client& client);
    // Counts the door-trap cooldown (GameDataStatics::doorTrapCooldown) down by one every second until it is
    // 0; kept here because the full map that starts it closes long before it ends.
    void closeDoorTimer();

  private:
    engine::Routine countDoorTrapDown();
};

}  // namespace jelly::core
