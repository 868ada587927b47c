#include "tasks/step_referee.h"

#include <algorithm>

#include "tasks/task_tunables.h"

namespace jelly::tasks {

void StepReferee::give(std::int32_t actor, const std::map<int, int>& tasks) {
    auto& left = left_[actor];
    left.clear();
    for (const auto& [id, steps] : tasks)
        for (int station = 1; station <= steps; ++station) left.insert({id, station});
    unlisted_.erase(actor);
    nextAt_.erase(actor);
}

void StepReferee::takeOver(std::int32_t actor, int steps) {
    if (knows(actor)) return;
    unlisted_[actor].left = std::max(0, steps);
}

StepReferee::Verdict StepReferee::judge(std::int32_t actor, bool innocentSide, int taskId, int station,
                                        double now) {
    if (!innocentSide) {
        ++refusals_.notInnocent;
        return Verdict::notInnocent;
    }
    auto left = left_.find(actor);
    auto unlisted = unlisted_.find(actor);
    const bool toDo = left != left_.end() ? left->second.count({taskId, station}) != 0
                      : unlisted != unlisted_.end()
                          ? unlisted->second.left > 0 && unlisted->second.done.count({taskId, station}) == 0
                          : false;
    if (!toDo) {
        ++refusals_.notToDo;
        return Verdict::notToDo;
    }
    // Each step may come up to the lag allowance early; the next one is due a whole gap after the later of
    // this step and the time it was due, so a burst of delayed honest steps passes and a forger's does not.
    auto next = nextAt_.find(actor);
    if (next != nextAt_.end() && now + TaskTunables::stepLagAllowance < next->second) {
        ++refusals_.tooFast;
        return Verdict::tooFast;
    }
    const double due = next == nextAt_.end() ? now : std::max(now, next->second);
    nextAt_[actor] = due + TaskTunables::quickestStep;
    if (left != left_.end()) {
        left->second.erase({taskId, station});
    } else {
        --unlisted->second.left;
        unlisted->second.done.insert({taskId, station});
    }
    return Verdict::counted;
}

int StepReferee::stepsLeft(std::int32_t actor) const {
    if (auto left = left_.find(actor); left != left_.end()) return static_cast<int>(left->second.size());
    auto unlisted = unlisted_.find(actor);
    return unlisted == unlisted_.end() ? 0 : unlisted->second.left;
}

}  // namespace jelly::tasks
