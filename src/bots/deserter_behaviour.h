#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// A deserter in play: looks for a player alone inside its vision, walks up to them, aims with the right
// stick and fires once the kill control is usable; otherwise it wanders between the map's landmarks.
class DeserterBehaviour {
public:
    void step(const BotView& view, BotContext& context);

private:
    engine::ObjectId target_ = 0;
    int aimedSteps_ = 0;
    std::optional<engine::Vec2> wanderGoal_;
    double pauseUntil_ = 0;
};

}  // namespace jelly::bots
