#pragma once

#include "platform/engine/component.h"

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// Vision and timing values shared by the match; the component sits on "EventSystem", its values live per
// client.
class CONSTANTS : public engine::Component {
  public:
    // The client's vision values (the drawing of the cone reads and changes them).
    struct Values {
        float distanceVisionActual = 14;
        float distanceVisionTotal = 14;
        bool changingElect = false;
    };

    // The client's vision values.
    static Values& values(engine::Client& client);
    // Kill cooldown in whole seconds: the room rule "rechargetime" as it stands right now.
    static int KillTime(engine::Client& client);
    // Call cooldown in whole seconds: the room rule "startnewdiscuss" as it stands right now.
    static int CallTime(engine::Client& client);
    // Counts the door-trap cooldown (GameDataStatics::timeDoor) down by one every second until it is 0; kept
    // here because the full map that starts it closes long before it ends.
    void closeDoorTimer();

  private:
    engine::Routine _closeDoorTimer();
};

}  // namespace jelly::core
