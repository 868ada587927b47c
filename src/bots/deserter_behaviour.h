#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/deserter_pads.h"
#include "bots/door_closer.h"
#include "bots/sabotage_behaviour.h"

namespace jelly::bots {

// A deserter in play: follows the nearest player it sees, and once that player is alone inside its vision
// (or, when it takes the risk for this target, with one more player looking on) and close, aims with the
// right stick where they are heading and fires as soon as the kill control is usable; with nobody in sight it
// wanders between the map's landmarks. After a kill it often gets away through a teleport pad, and now and
// then it shuts a door on the innocents it sees.
class DeserterBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    void wander(const BotView& view, BotContext& context);
    // Where the target will stand when the bullet gets there, from how it moved since the last look.
    engine::Vec2 leadPoint(const SeenAvatar& target, engine::Vec2 self) const;

    engine::ObjectId target_ = 0;
    // Whether it fires at this target even with a witness in sight, drawn once per target.
    bool bold_ = false;
    engine::Vec2 targetVelocity_;
    engine::Vec2 lastSeenAt_;
    double lastSeenTime_ = -1;
    // Since when the stick has pointed at the lone target; -1 while it does not.
    double aimedSince_ = -1;
    std::optional<engine::Vec2> wanderGoal_;
    double pauseUntil_ = 0;
    SabotageBehaviour sabotage_;
    // The devices: a getaway through the pads after a kill, and doors shut on the innocents it sees.
    DeserterPads pads_;
    DoorCloser doors_;
};

}  // namespace jelly::bots
