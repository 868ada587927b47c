/*
 * Turns a goal into a stick direction of length one: goTo only marks the route stale, and the next
 * step plans it, skips the waypoints already reached and steers at the first one left. Running out
 * of waypoints gives a zero stick but keeps the goal until stop clears it.
 */
#include "bots/walker.h"

#include "bots/a_star.h"
#include "bots/bot_tunables.h"

namespace jelly::bots {

void Walker::goTo(engine::Vec2 goal) {
    // The stored goal stays as it was, so small moves add up against it until they reach
    // replanDistance.
    if (goal_ && engine::distance(*goal_, goal) < BotTunables::replanDistance) return;
    goal_ = goal;
    planned_ = false;
    unreachable_ = false;
}

void Walker::stop() {
    goal_.reset();
    route_.clear();
    planned_ = false;
    unreachable_ = false;
}

bool Walker::arrived(engine::Vec2 self, float reach) const {
    return goal_ && engine::distance(self, *goal_) <= reach;
}

void Walker::plan(engine::Vec2 self) {
    route_ = AStar::route(grid_, self, *goal_, BotTunables::snapRadius);
    next_ = 0;
    planned_ = true;
    unreachable_ = route_.empty();
}

engine::Vec2 Walker::step(engine::Vec2 self, double now) {
    if (!goal_) return {};
    if (!planned_) {
        plan(self);
        progressAt_ = self;
        progressTime_ = now;
    }
    while (next_ < route_.size() && engine::distance(self, route_[next_]) <= BotTunables::waypointReach)
        ++next_;
    // An empty route ends here too, and is not planned again until goTo takes a new goal.
    if (next_ >= route_.size()) return {};
    // Pushed aside by another avatar or a door: plan again from where the avatar stands.
    if (engine::distance(self, progressAt_) >= BotTunables::stuckDistance) {
        progressAt_ = self;
        progressTime_ = now;
    } else if (now - progressTime_ >= BotTunables::stuckSeconds) {
        plan(self);
        progressAt_ = self;
        progressTime_ = now;
        if (route_.empty()) return {};
    }
    const engine::Vec2 d = route_[next_] - self;
    const float length = d.length();
    // Standing exactly on the waypoint gives no direction, and dividing by its zero length would
    // spoil the axes.
    return length > 0 ? d * (1.0f / length) : engine::Vec2{};
}

}  // namespace jelly::bots
