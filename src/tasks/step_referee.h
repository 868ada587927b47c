#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace jelly::tasks {

// The referee's record of every player's drawn stations: a reported step counts only when its sender is on
// the innocents' side, has that station still to do, and does not report faster than a mini-game can be
// finished.
class StepReferee {
  public:
    enum class Verdict { counted, notInnocent, notToDo, tooFast };
    // Refused reports by reason, for logs and tests.
    struct Refusals {
        std::uint64_t notInnocent = 0;
        std::uint64_t notToDo = 0;
        std::uint64_t tooFast = 0;
    };

    // Records a player's drawn tasks (task id to step count): every station of each is still to do.
    void give(std::int32_t actor, const std::map<int, int>& tasks);
    // Whether the player's drawn stations are on record here.
    bool knows(std::int32_t actor) const { return left_.count(actor) != 0 || unlisted_.count(actor) != 0; }
    // A referee that took over from one that left knows a player's step count but not its stations: any
    // station not yet counted is taken, `steps` of them at most.
    void takeOver(std::int32_t actor, int steps);
    // Judges one reported station at `now` on the referee's clock; a counted one is done from then on.
    Verdict judge(std::int32_t actor, bool innocentSide, int taskId, int station, double now);
    // The stations a player still has to do.
    int stepsLeft(std::int32_t actor) const;
    const Refusals& refusals() const { return refusals_; }

  private:
    std::map<std::int32_t, std::set<std::pair<int, int>>> left_;
    // The players taken over: how many steps each has left, and the stations counted since.
    struct Unlisted {
        int left = 0;
        std::set<std::pair<int, int>> done;
    };
    std::map<std::int32_t, Unlisted> unlisted_;
    // The earliest time each player's next step may come, before the allowance for lag.
    std::map<std::int32_t, double> nextAt_;
    Refusals refusals_;
};

}  // namespace jelly::tasks
