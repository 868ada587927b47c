#pragma once

#include <string>

#include "lobby/room_info_names.h"
#include "platform/engine/component.h"

namespace jelly::lobby {

// The room info control of the waiting room: opens the room info window.
class RoomInfoButton : public engine::Component {
  public:
    std::string windowTemplate{RoomInfoNames::windowTemplate};

    // Opens the window while the round has not started and no mini-game or chat is open; returns whether it
    // opened.
    bool openWindow();
};

}  // namespace jelly::lobby
