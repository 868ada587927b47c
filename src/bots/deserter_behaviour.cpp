#include "bots/deserter_behaviour.h"

#include <string>

#include "bots/bot_device_tunables.h"
#include "bots/bot_tunables.h"
#include "kills/kill_names.h"
#include "kills/kill_tunables.h"

namespace jelly::bots {

namespace {
using K = kills::KillNames;
}

void DeserterBehaviour::wander(const BotView& view, BotContext& c) {
    target_ = 0;
    aimedSince_ = -1;
    lastSeenTime_ = -1;
    c.controls.stick(std::string(K::rightStick), {});
    if (!wanderGoal_ || c.walker.arrived(*view.self, BotTunables::waypointReach * 3) ||
        c.walker.unreachable() || !c.walker.hasGoal()) {
        wanderGoal_.reset();
        if (!c.landmarks.empty())
            wanderGoal_ =
                c.landmarks[static_cast<size_t>(c.random.range(0, static_cast<int>(c.landmarks.size())))];
    }
    if (wanderGoal_) c.walker.goTo(*wanderGoal_);
}

engine::Vec2 DeserterBehaviour::leadPoint(const SeenAvatar& target, engine::Vec2 self) const {
    const float flight = engine::distance(self, target.at) / kills::KillTunables::bulletSpeed;
    const float ahead = static_cast<float>(BotTunables::leadSeconds) + flight;
    return target.at + targetVelocity_ * ahead;
}

void DeserterBehaviour::step(const BotView& view, BotContext& c) {
    // The chooser is a blocking screen, so a getaway is driven before the screens are looked at.
    if (pads_.step(view, c)) return;
    if (sabotage_.step(view, c, !view.others.empty())) {
        c.walker.stop();
        return;
    }
    if (view.blockingScreen) {
        c.walker.stop();
        return;
    }
    doors_.step(view, c);
    const engine::Vec2 self = *view.self;
    const SeenAvatar* nearest = nullptr;
    for (const auto& o : view.others)
        if (!nearest || o.distance < nearest->distance) nearest = &o;
    // Right after a shot it walks on, away from the body, as anyone would.
    if (!nearest || view.time < pauseUntil_) {
        wander(view, c);
        return;
    }
    wanderGoal_.reset();
    if (nearest->object != target_) {
        target_ = nearest->object;
        bold_ = c.random.value() < BotTunables::boldShotChance;
        aimedSince_ = -1;
        lastSeenTime_ = -1;
        targetVelocity_ = {};
    }
    if (lastSeenTime_ >= 0 && view.time > lastSeenTime_)
        targetVelocity_ = (nearest->at - lastSeenAt_) * static_cast<float>(1.0 / (view.time - lastSeenTime_));
    lastSeenAt_ = nearest->at;
    lastSeenTime_ = view.time;

    if (nearest->distance > BotTunables::followDistance)
        c.walker.goTo(nearest->at);
    else
        c.walker.stop();
    const bool alone = view.others.size() == 1 || (bold_ && view.others.size() <= BotTunables::boldCrowd);
    if (!alone || nearest->distance > BotTunables::fireDistance) {
        aimedSince_ = -1;
        c.controls.stick(std::string(K::rightStick), {});
        return;
    }
    // The kill aims at the avatar plus the stick times its reach, so a stick of the offset over the reach
    // points the weapon at that very spot; a short offset is stretched past the stick's dead zone.
    engine::Vec2 d = leadPoint(*nearest, self) - self;
    const float length = d.length();
    if (length <= 0) return;
    engine::Vec2 axes = d * (1.0f / kills::KillTunables::aimReach);
    if (axes.length() < BotTunables::minAimAxes) axes = d * (BotTunables::minAimAxes / length);
    c.controls.stick(std::string(K::rightStick), axes);
    if (aimedSince_ < 0) aimedSince_ = view.time;
    if (view.time - aimedSince_ >= BotTunables::aimSettleSeconds &&
        c.controls.canPress(std::string(K::killButton))) {
        c.controls.tapButton(std::string(K::killButton));
        pauseUntil_ = view.time + BotTunables::afterKillPause;
        aimedSince_ = -1;
        if (c.random.value() < BotDeviceTunables::getawayChance) pads_.getAway(view, c);
    }
}

}  // namespace jelly::bots
