#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/player.h"

namespace jelly::lobby {

// One player of the current room's list: "RandomNumber, nickname"; the host keeps the player's ready flag.
// The room's owner sees a kick control beside every other player's row while the room waits.
class PlayerListing : public engine::Component {
  public:
    engine::ObjectId textId = 0;
    engine::ObjectId kickControl = 0;
    std::int32_t actor = 0;
    bool isReady = false;
    // This client's owner kicked the player; its row goes when the player has left.
    bool kicked = false;

    void setPlayer(const realtime::Player& player);
    // Shows the kick control exactly when this client owns the room, the row is another player's and no
    // round runs.
    void showKickControl();
    // Bound to the kick control: the owner removes the player and bars it from the room.
    void onKickPressed();
    bool kickShown() const;
    // The entry's text: the player's "RandomNumber" (-1 without one), a comma, a space and the nickname.
    static std::string entryText(const realtime::Player& player);
};

}  // namespace jelly::lobby
