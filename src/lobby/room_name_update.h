#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

// A text that shows the room code: the name of the room the client is in, set when it starts.
class RoomNameUpdate : public engine::Component {
  public:
    void start() override;
};

}  // namespace jelly::lobby
