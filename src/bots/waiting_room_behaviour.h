#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The match scene before a round: the host tells the others the room's code and presses the start control
// once every expected player is in, in every round.
class WaitingRoomBehaviour {
public:
    void step(const BotView& view, BotContext& context);

private:
    double nextPressAt_ = 0;
};

}  // namespace jelly::bots
