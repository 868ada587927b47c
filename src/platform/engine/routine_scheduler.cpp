/*
 * Runs routines from a queue ordered by wake time: start() runs one to its first wait, schedule()
 * queues its next wake, and runDue() resumes what is due until finish() removes it. running_ owns
 * the routines and byOwner_ indexes them by component, so the two must change together. due_ holds
 * only ids, and entries of stopped routines are skipped when they come up. A coroutine must not be
 * destroyed while it executes, so finish() only marks such a routine and resumeOne() reports the
 * mark to its caller.
 */
#include "platform/engine/routine_scheduler.h"

namespace jelly::engine {

namespace {
// Frame times are sums of 1/60; without a little slack a 1-second wait could land one frame late.
constexpr double kTimeSlack = 1e-9;
}  // namespace

RoutineId RoutineScheduler::start(Component* owner, std::string name, Routine routine, int64_t frame,
                                  double now) {
    if (!routine.valid()) return 0;
    RoutineId id = nextId_++;
    auto [it, _] = running_.emplace(id, Running{owner, std::move(name), std::move(routine)});
    byOwner_.emplace(owner, id);
    bool stopped = false;
    // The routine may start or stop others here. Map nodes stay in place, so the reference holds,
    // and its own entry survives because finish() puts off removing an executing routine.
    RoutineWake wake = resumeOne(id, it->second.routine, stopped);
    if (stopped || running_.at(id).routine.done()) {
        finish(id);
        return id;
    }
    schedule(id, wake, frame, now);
    return id;
}

void RoutineScheduler::schedule(RoutineId id, const RoutineWake& wake, int64_t frame, double now) {
    double at = now;
    if (wake.kind == RoutineWake::Kind::Seconds) at = now + wake.seconds;
    // The frame + 1 makes even wait(0) last one frame. A wait of 0.5 begun in frame 10 at time 2.0
    // is due at 2.5, in frame 11 at the earliest.
    due_.push(Due{at, frame + 1, nextSeq_++, id});
}

void RoutineScheduler::runDue(int64_t frame, double now) {
    // Entries pushed while running belong to later frames (minFrame > frame), so the loop ends.
    std::vector<Due> notYet;
    while (!due_.empty()) {
        Due d = due_.top();
        if (d.time > now + kTimeSlack) break;
        due_.pop();
        auto it = running_.find(d.id);
        if (it == running_.end()) continue;  // stopped meanwhile
        if (d.minFrame > frame) {
            // Set aside until the loop ends; pushed back now, it would come up again at once,
            // forever.
            notYet.push_back(d);
            continue;
        }
        bool stopped = false;
        RoutineWake wake = resumeOne(d.id, it->second.routine, stopped);
        if (stopped || running_.at(d.id).routine.done()) {
            finish(d.id);
            continue;
        }
        schedule(d.id, wake, frame, now);
    }
    for (const auto& d : notYet) due_.push(d);
}

RoutineWake RoutineScheduler::resumeOne(RoutineId id, Routine& routine, bool& stopped) {
    executing_.push_back(id);
    RoutineWake wake = routine.resume();
    executing_.pop_back();
    stopped = false;
    // Takes out only this routine's mark, since marks of outer routines that are still executing
    // belong to their own resumeOne() calls.
    for (size_t i = 0; i < stoppedWhileExecuting_.size(); ++i) {
        if (stoppedWhileExecuting_[i] == id) {
            stoppedWhileExecuting_.erase(stoppedWhileExecuting_.begin() + static_cast<long>(i));
            stopped = true;
            break;
        }
    }
    return wake;
}

void RoutineScheduler::finish(RoutineId id) {
    for (RoutineId e : executing_) {
        if (e == id) {
            stoppedWhileExecuting_.push_back(id);
            return;
        }
    }
    auto it = running_.find(id);
    // An unknown or finished id is ignored, so stopping twice does no harm.
    if (it == running_.end()) return;
    auto range = byOwner_.equal_range(it->second.owner);
    for (auto o = range.first; o != range.second; ++o) {
        if (o->second == id) {
            byOwner_.erase(o);
            break;
        }
    }
    // Move the frame out first: destroying it may run destructors that stop other routines.
    Routine dying = std::move(it->second.routine);
    running_.erase(it);
}

void RoutineScheduler::stop(RoutineId id) {
    finish(id);
}

void RoutineScheduler::stopNamed(const Component* owner, const std::string& name) {
    // The ids are copied first because finish() erases from byOwner_, which would break the walk.
    std::vector<RoutineId> ids;
    auto range = byOwner_.equal_range(owner);
    for (auto o = range.first; o != range.second; ++o)
        if (running_.at(o->second).name == name) ids.push_back(o->second);
    for (RoutineId id : ids) finish(id);
}

void RoutineScheduler::stopAll(const Component* owner) {
    std::vector<RoutineId> ids;
    auto range = byOwner_.equal_range(owner);
    for (auto o = range.first; o != range.second; ++o) ids.push_back(o->second);
    for (RoutineId id : ids) finish(id);
}

std::vector<std::string> RoutineScheduler::namesOf(const Component* owner) const {
    std::vector<std::string> out;
    auto range = byOwner_.equal_range(owner);
    for (auto o = range.first; o != range.second; ++o) out.push_back(running_.at(o->second).name);
    return out;
}

bool RoutineScheduler::isRunning(const Component* owner, const std::string& name) const {
    // A routine stopped while it executes still counts as running until it suspends.
    auto range = byOwner_.equal_range(owner);
    for (auto o = range.first; o != range.second; ++o)
        if (running_.at(o->second).name == name) return true;
    return false;
}

}  // namespace jelly::engine
