#include "bots/sabotage_behaviour.h"

#include <string>

#include "bots/bot_tunables.h"
#include "devices/hacking_names.h"

namespace jelly::bots {

namespace {
using N = devices::HackingNames;
}  // namespace

bool SabotageBehaviour::step(const BotView& view, BotContext& c, bool someoneInSight) {
    if (nextAt_ < 0)
        nextAt_ = view.time + c.random.range(static_cast<float>(BotTunables::sabotageFirstMin),
                                             static_cast<float>(BotTunables::sabotageFirstMax));
    if (view.tabletPoints) {
        if (openedAt_ < 0) openedAt_ = view.time;
        // The tablet hides itself after a press; it is read once and worked once.
        if (pressed_ || view.time - openedAt_ < BotTunables::readSeconds) return true;
        pressed_ = true;
        const int points = *view.tabletPoints;
        const bool teleport = points >= 2 && c.random.value() < BotTunables::teleportShare;
        bool done = false;
        if (!view.repairAt && teleport) done = c.controls.press(std::string(N::breakTeleportButton));
        if (!view.repairAt && !done && points >= 1) done = c.controls.press(std::string(N::cutLightsButton));
        if (!done) c.controls.press(std::string(N::closeButton));
        // With nothing spent, the next try waits for the income.
        nextAt_ = view.time + (done ? c.random.range(static_cast<float>(BotTunables::sabotageAgainMin),
                                                     static_cast<float>(BotTunables::sabotageAgainMax))
                                    : BotTunables::sabotageNoPoints);
        return true;
    }
    openedAt_ = -1;
    pressed_ = false;
    if (view.blockingScreen || view.repairAt || someoneInSight || view.time < nextAt_) return false;
    if (!c.controls.canPress(std::string(N::hackButton))) return false;
    c.controls.tapButton(std::string(N::hackButton));
    // Should the tablet not open, try again in a moment.
    nextAt_ = view.time + 1.0;
    return false;
}

}  // namespace jelly::bots
