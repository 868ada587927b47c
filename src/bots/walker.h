#pragma once

#include <optional>
#include <vector>

#include "bots/nav_grid.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// Walks one avatar to a goal along an A* route: gives the left stick's axes for each frame.
class Walker {
  public:
    explicit Walker(const NavGrid& grid) : grid_(grid) {}

    // Sets a new goal (plans at the next step); a goal near the current one keeps the current route.
    void goTo(engine::Vec2 goal);
    void stop();
    bool hasGoal() const { return goal_.has_value(); }
    // True when the avatar stands within `reach` of the goal.
    bool arrived(engine::Vec2 self, float reach) const;
    // True after planning found no route to the goal.
    bool unreachable() const { return unreachable_; }
    // The stick's axes for this frame, from where the avatar stands at game time `now`.
    engine::Vec2 step(engine::Vec2 self, double now);

  private:
    void plan(engine::Vec2 self);

    const NavGrid& grid_;
    std::optional<engine::Vec2> goal_;
    std::vector<engine::Vec2> route_;
    size_t next_ = 0;
    bool planned_ = false;
    bool unreachable_ = false;
    engine::Vec2 progressAt_;
    double progressTime_ = 0;
};

}  // namespace jelly::bots
