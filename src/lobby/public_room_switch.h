#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace jelly::lobby {

// The room's public/private switch: the host flips it, and while the round has not started the host
// rewrites "C3" from it once a second; everybody's switch follows the room's "C3".
class PublicRoomSwitch : public engine::Component {
  public:
    // The client's switch state (true at program start).
    struct Statics {
        bool isPublic = true;
    };

    engine::ObjectId isPublicObject = 0;
    engine::ObjectId isPrivateObject = 0;

    void start() override;
    // Bound to the switch: host only.
    void flipSwitch();
    // Shows the face of the current state; on the host, writes it into "C3".
    void showState();

    static bool& isPublic(engine::Client& client);

  private:
    engine::Routine follow();
};

}  // namespace jelly::lobby
