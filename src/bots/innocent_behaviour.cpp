/*
 * Decides at each look what the bot does, in a fixed order: an open screen belongs to the solver,
 * then comes a sabotage's repair, then a goal of its own. That goal is the nearest usable station,
 * else the cameras, else a random landmark. It is dropped whenever a screen or a repair takes
 * over, so it is chosen afresh afterwards. usedAt_ times the taps for both repairs and goals.
 */
#include "bots/innocent_behaviour.h"

#include <algorithm>
#include <string>

#include "bots/bot_tunables.h"
#include "bots/camera_watcher.h"
#include "tasks/task_names.h"

namespace jelly::bots {

void InnocentBehaviour::chooseGoal(const BotView& view, BotContext& c) {
    goal_.reset();
    goalIsStation_ = false;
    goalIsCameras_ = false;
    const engine::Vec2 self = *view.self;
    for (const auto& s : view.stations)
        if (usable(view, s) && (!goal_ || engine::distance(self, s) < engine::distance(self, *goal_)))
            goal_ = s;
    if (goal_) {
        goalIsStation_ = true;
    } else if ((goal_ = CameraWatcher::pick(view, c))) {
        goalIsCameras_ = true;
        // Forgets the last tap: an old one, over a second ago, would make step() take the cameras
        // as watched on arrival and leave without using them.
        usedAt_ = -1;
    } else if (!c.landmarks.empty()) {
        goal_ = c.landmarks[static_cast<size_t>(c.random.range(0, static_cast<int>(c.landmarks.size())))];
    }
    if (goal_) c.walker.goTo(*goal_);
}

bool InnocentBehaviour::repair(const BotView& view, BotContext& c) {
    if (!view.repairAt || !view.alive) {
        if (repairGoal_) {
            // The sabotage is over: back to the tasks.
            repairGoal_.reset();
            stepAway_.reset();
            goal_.reset();
        }
        return false;
    }
    const engine::Vec2 self = *view.self;
    // Another spot means another repair, so the count of taps and any step away start over; the
    // small tolerance lets the same spot pass as unchanged.
    if (!repairGoal_ || engine::distance(*repairGoal_, *view.repairAt) > 0.01f) {
        repairGoal_ = view.repairAt;
        repairTaps_ = 0;
        stepAway_.reset();
    }
    goal_.reset();
    goalIsStation_ = false;
    if (stepAway_) {
        c.walker.goTo(*stepAway_);
        if (!c.walker.arrived(self, BotTunables::waypointReach * 3) && !c.walker.unreachable()) return true;
        stepAway_.reset();
        repairTaps_ = 0;
    }
    c.walker.goTo(*repairGoal_);
    if (!c.walker.arrived(self, BotTunables::stationReach)) return true;
    if (usedAt_ < 0 || view.time - usedAt_ >= 1.0) {
        // After repairTries taps with the bot still here it walks to a random landmark and back;
        // the count restarts once that landmark is reached or proves unreachable.
        if (repairTaps_ >= BotTunables::repairTries && !c.landmarks.empty()) {
            stepAway_ =
                c.landmarks[static_cast<size_t>(c.random.range(0, static_cast<int>(c.landmarks.size())))];
            return true;
        }
        c.controls.tapButton(std::string(tasks::TaskNames::actionButton));
        usedAt_ = view.time;
        ++repairTaps_;
    }
    return true;
}

bool InnocentBehaviour::usable(const BotView& view, engine::Vec2 station) const {
    return !solver_.awayFrom(station, view.time);
}

void InnocentBehaviour::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (solver_.step(view, c, scene) || view.blockingScreen) {
        c.walker.stop();
        goal_.reset();
        return;
    }
    if (repair(view, c)) return;
    const engine::Vec2 self = *view.self;
    // A station is gone when its exact position has left the list, or when the solver means to
    // stay away from it for now.
    const bool stationGone =
        goalIsStation_ && goal_ &&
        (std::find(view.stations.begin(), view.stations.end(), *goal_) == view.stations.end() ||
         !usable(view, *goal_));
    // A new station highlighted (or one come due again) while wandering takes over at once.
    const bool better = !goalIsStation_ && std::any_of(view.stations.begin(), view.stations.end(),
                                                       [&](engine::Vec2 s) { return usable(view, s); });
    if (!goal_ || stationGone || better || c.walker.unreachable()) chooseGoal(view, c);
    if (!goal_) return;
    const bool usable = goalIsStation_ || goalIsCameras_;
    // A landmark counts as reached from three waypoint reaches off, since nothing has to be used
    // there.
    if (c.walker.arrived(self, usable ? BotTunables::stationReach : BotTunables::waypointReach * 3)) {
        if (goalIsCameras_ && usedAt_ >= 0 && view.time - usedAt_ >= 1.0) {
            // Watched (or the screen would not open): on to something else.
            chooseGoal(view, c);
            return;
        }
        if (!usable) {
            chooseGoal(view, c);
            return;
        }
        // On the station the route has ended; use it, and again if no screen opened.
        if (usedAt_ < 0 || view.time - usedAt_ >= 1.0) {
            c.controls.tapButton(std::string(tasks::TaskNames::actionButton));
            usedAt_ = view.time;
        }
    }
}

}  // namespace jelly::bots
