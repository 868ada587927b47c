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
        if (!goal_ || engine::distance(self, s) < engine::distance(self, *goal_)) goal_ = s;
    if (goal_) {
        goalIsStation_ = true;
    } else if ((goal_ = CameraWatcher::pick(view, c))) {
        goalIsCameras_ = true;
        usedAt_ = -1;
    } else if (!c.landmarks.empty()) {
        goal_ = c.landmarks[static_cast<size_t>(c.random.range(0, static_cast<int>(c.landmarks.size())))];
    }
    if (goal_) c.walker.goTo(*goal_);
}

void InnocentBehaviour::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (solver_.step(view, c, scene) || view.blockingScreen) {
        c.walker.stop();
        goal_.reset();
        return;
    }
    const engine::Vec2 self = *view.self;
    const bool stationGone =
        goalIsStation_ && goal_ &&
        std::find(view.stations.begin(), view.stations.end(), *goal_) == view.stations.end();
    // A new station highlighted while wandering takes over at once.
    const bool better = !goalIsStation_ && !view.stations.empty();
    if (!goal_ || stationGone || better || c.walker.unreachable()) chooseGoal(view, c);
    if (!goal_) return;
    const bool usable = goalIsStation_ || goalIsCameras_;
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
