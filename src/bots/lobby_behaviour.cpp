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

}  // namespace

bool LobbyBehaviour::pickFromList(const BotView& view, BotContext& c) {
    if (listRefreshes_ > BotTunables::listRefreshes || c.board.hostNickname.empty()) return false;
    for (const auto& [control, nickname] : view.listedRooms)
        if (nickname == c.board.hostNickname && c.controls.press(control)) {
            retryAt_ = view.time + BotTunables::joinRetrySeconds;
            return true;
        }
    // Not listed yet (the room opens once its match scene runs): ask again in a while.
    ++listRefreshes_;
    c.controls.press(name(N::refreshRoomsButton));
    retryAt_ = view.time + BotTunables::joinRetrySeconds;
    return true;
}

void LobbyBehaviour::step(const BotView& view, BotContext& c) {
    if (view.errorShown) {
        c.controls.press(name(N::errorCloseButton));
        joinWindowOpen_ = false;
        retryAt_ = view.time + BotTunables::joinRetrySeconds;
        return;
    }
    if (view.time < retryAt_) return;
    // The creator makes the room; back in the lobby later (a lost connection) it joins it again, unless no
    // friend has been in it for a while: then the room is gone (its server went down) and it makes a new one.
    if (c.creator && !c.board.code.empty() && view.time - c.board.seenAt > BotTunables::roomGoneSeconds)
        c.board.code.clear();
    if (c.creator && c.board.code.empty()) {
        if (c.controls.press(name(N::createRoomButton)))
            retryAt_ = view.time + 3 * BotTunables::joinRetrySeconds;
        return;
    }
    if (c.board.code.empty()) return;
    if (c.findInList && pickFromList(view, c)) return;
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
