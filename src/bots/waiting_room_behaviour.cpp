/*
 * Keeps the shared board current, times how long everyone has been in sight, and lets the host
 * alone go on to the rules and the start press.
 */
#include "bots/waiting_room_behaviour.h"

#include <string>

#include "bots/bot_tunables.h"
#include "core/game_states.h"

namespace jelly::bots {

void WaitingRoomBehaviour::step(const BotView& view, BotContext& c) {
    if (c.creator && view.inRoom && c.board.code != view.roomName) c.board.code = view.roomName;
    if (c.creator && view.inRoom && c.board.hostNickname.empty()) c.board.hostNickname = view.nickname;
    if (view.inRoom && view.roomName == c.board.code) c.board.seenAt = view.time;
    const bool allIn = view.playersInRoom >= c.expectedPlayers && view.avatarsShown >= c.expectedPlayers;
    // One step with a player missing resets the clock, so the settle time must then pass again in
    // full.
    if (!allIn) allShownSince_ = -1;
    if (allIn && allShownSince_ < 0) allShownSince_ = view.time;
    if (!view.isHost || view.gameState != core::GameStates::Waiting) return;
    if (c.creator && !rules_.step(view, c)) return;
    if (!allIn) return;
    if (view.time - allShownSince_ < BotTunables::startSettleSeconds || view.time < nextPressAt_) return;
    // The first control that takes the press ends the step; if none does, the next step tries
    // again.
    for (auto control : kStartControls)
        if (c.controls.press(std::string(control))) {
            nextPressAt_ = view.time + BotTunables::joinRetrySeconds;
            return;
        }
}

}  // namespace jelly::bots
