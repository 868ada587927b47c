#pragma once

#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "platform/engine/routine.h"

namespace jelly::engine {

class Component;

// Identifies a running routine; 0 is never used.
using RoutineId = uint64_t;

// Owns a scene's timed routines and resumes each on the first frame its wait has passed.
class RoutineScheduler {
  public:
    // Starts a routine for a component: it runs at once up to its first wait, as the engine's routines do.
    RoutineId start(Component* owner, std::string name, Routine routine, int64_t frame, double now);
    // Resumes every routine due at this frame, in the order their waits began.
    void runDue(int64_t frame, double now);
    // Stops one routine.
    void stop(RoutineId id);
    // Stops the component's routines with the given name.
    void stopNamed(const Component* owner, const std::string& name);
    // Stops every routine of the component.
    void stopAll(const Component* owner);
    // True while a routine with that name of that component is running.
    bool isRunning(const Component* owner, const std::string& name) const;
    // Names of the component's running routines.
    std::vector<std::string> namesOf(const Component* owner) const;
    bool isRunning(RoutineId id) const { return running_.count(id) != 0; }
    size_t count() const { return running_.size(); }

  private:
    struct Running {
        Component* owner;
        std::string name;
        Routine routine;
    };
    struct Due {
        double time;
        int64_t minFrame;
        uint64_t seq;
        RoutineId id;
        bool operator>(const Due& o) const {
            if (time != o.time) return time > o.time;
            return seq > o.seq;
        }
    };
    void schedule(RoutineId id, const RoutineWake& wake, int64_t frame, double now);
    void finish(RoutineId id);
    RoutineWake resumeOne(RoutineId id, Routine& routine, bool& stopped);

    // Ordered by id so that stopping "all of a component" walks in a fixed order.
    std::map<RoutineId, Running> running_;
    std::multimap<const Component*, RoutineId> byOwner_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due_;
    // Routines now executing (a routine may start another); one stopped while it executes is destroyed
    // only once it has suspended.
    std::vector<RoutineId> executing_;
    std::vector<RoutineId> stoppedWhileExecuting_;
    RoutineId nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

}  // namespace jelly::engine
