/*
 * Leaves through the menus one press at a time, trying the last step first: confirm, else leave,
 * else Escape, with readSeconds between tries whether they worked or not.
 */
#include "bots/leave_behaviour.h"

#include <string>

#include "bots/bot_tunables.h"
#include "menus/menu_names.h"

namespace jelly::bots {

void LeaveBehaviour::step(const BotView& view, BotContext& c) {
    if (view.time < nextAt_) return;
    nextAt_ = view.time + BotTunables::readSeconds;
    using N = menus::MenuNames;
    if (c.controls.press(std::string(N::yesButton))) return;
    if (c.controls.press(std::string(N::leaveMatchButton))) return;
    c.controls.tapKey(engine::Key::Escape);
}

}  // namespace jelly::bots
