#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/player.h"

namespace jelly::lobby {

// One player of the current room's list: "RandomNumber, nickname"; the host keeps the player's ready flag.
class PlayerListing : public engine::Component {
  public:
    engine::ObjectId textId = 0;
    std::int32_t actor = 0;
    bool isReady = false;

    void setPlayer(const realtime::Player& player);
    // The entry's text: the player's "RandomNumber" (-1 without one), a comma, a space and the nickname.
    static std::string entryText(const realtime::Player& player);
};

}  // namespace jelly::lobby
