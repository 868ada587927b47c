#include "bots/lobby_behaviour.h"

#include <string>

#include "bots/bot_tunables.h"
#include "lobby/entry/lobby_names.h"

namespace jelly::bots {

namespace {
using N = lobby::LobbyNames;
std::string name(std::string_view n) {
    return std::string(n);
}
// What the service answers for a room that does not exist, as the error window shows it.
constexpr std::string_view kRoomGone = "Game does not exist";
}  // namespace

void LobbyBehaviour::step(const BotView& view, BotContext& c) {
    if (view.errorShown) {
        // The room the party played in is gone (its server went down): the creator makes a new one and tells
        // the others its code; a closed or full room is only waited for.
        if (c.creator && view.errorText.find(kRoomGone) != std::string::npos) c.board.code.clear();
        c.controls.press(name(N::errorCloseButton));
        joinWindowOpen_ = false;
        retryAt_ = view.time + BotTunables::joinRetrySeconds;
        return;
    }
    if (view.time < retryAt_) return;
    // The creator makes the room once; back in the lobby later (a lost connection), it joins it again.
    if (c.creator && c.board.code.empty()) {
        if (c.controls.press(name(N::createRoomButton)))
            retryAt_ = view.time + 3 * BotTunables::joinRetrySeconds;
        return;
    }
    if (c.board.code.empty()) return;
    if (joinWindowOpen_) {
        joinWindowOpen_ = false;
        if (c.controls.type(name(N::joinIdInput), c.board.code) && c.controls.press(name(N::joinButton))) {
            retryAt_ = view.time + BotTunables::joinRetrySeconds;
            return;
        }
        c.controls.press(name(N::joinCloseButton));
    }
    if (c.controls.press(name(N::joinByCodeButton))) joinWindowOpen_ = true;
    retryAt_ = view.time + BotTunables::readSeconds;
}

}  // namespace jelly::bots
