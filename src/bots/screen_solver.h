#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// One mini-game's hands as the mini-game solver drives them: each knows its own screen by its parts.
class ScreenSolver {
  public:
    // When it is asked: at every look from the opening (hands with timing of their own), at every look once
    // the bot has read the screen, or at the pace of a person's presses.
    enum class Pace { everyLook, afterReading, pressPace };

    virtual ~ScreenSolver() = default;
    virtual Pace pace() const = 0;
    // True when the open screen is this solver's and it worked it (or waits on it).
    virtual bool step(const BotView& view, BotContext& context, engine::GameObject& root) = 0;
    // No mini-game is open any more: let go of whatever the finger held.
    virtual void reset(BotContext&) {}
    // True while the bot means to stay away from the station at that place (a device left to finish).
    virtual bool awayFrom(engine::Vec2, double) const { return false; }
};

}  // namespace jelly::bots
