#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/room_rules_setter.h"

namespace jelly::bots {

// The match scene before a round: the host tells the others the room's code, sets the room's rules in the
// room info window (the room's creator only) and presses the start control once every expected player's
// avatar has stood in the room for a moment, in every round.
class WaitingRoomBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    double nextPressAt_ = 0;
    // Since when every expected player's avatar has been shown; -1 while not.
    double allShownSince_ = -1;
    // The creator sets the room's rules in the room info window before it starts a round.
    RoomRulesSetter rules_;
};

}  // namespace jelly::bots
