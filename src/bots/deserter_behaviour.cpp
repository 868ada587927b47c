#include "bots/deserter_behaviour.h"

#include <string>

#include "bots/bot_tunables.h"
#include "kills/kill_names.h"

namespace jelly::bots {

namespace {
using K = kills::KillNames;
}

void DeserterBehaviour::step(const BotView& view, BotContext& c) {
    if (view.blockingScreen) {
        c.walker.stop();
        return;
    }
    const engine::Vec2 self = *view.self;
    const SeenAvatar* lone = view.others.size() == 1 ? &view.others.front() : nullptr;
    if (!lone || view.time < pauseUntil_) {
        target_ = 0;
        aimedSteps_ = 0;
        if (!wanderGoal_ || c.walker.arrived(self, BotTunables::waypointReach * 3) || c.walker.unreachable()) {
            wanderGoal_.reset();
            if (!c.landmarks.empty())
                wanderGoal_ = c.landmarks[static_cast<size_t>(c.random.range(0, static_cast<int>(c.landmarks.size())))];
        }
        if (wanderGoal_) c.walker.goTo(*wanderGoal_);
        return;
    }
    wanderGoal_.reset();
    if (lone->object != target_) {
        target_ = lone->object;
        aimedSteps_ = 0;
    }
    const engine::Vec2 d = lone->at - self;
    const float length = d.length();
    if (length > 0) c.controls.stick(std::string(K::rightStick), d * (1.0f / length));
    ++aimedSteps_;
    if (length > BotTunables::fireDistance) {
        c.walker.goTo(lone->at);
        return;
    }
    c.walker.stop();
    // The weapon turns with the stick during a frame; fire once it has pointed at the target for one.
    if (aimedSteps_ >= 2 && c.controls.canPress(std::string(K::killButton))) {
        c.controls.tapButton(std::string(K::killButton));
        pauseUntil_ = view.time + BotTunables::afterKillPause;
    }
}

}  // namespace jelly::bots
