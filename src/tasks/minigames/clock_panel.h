#pragma once

#include <array>
#include <string>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The clock panel: one of the first two of three clocks is marked; the player sets it to the time shown
// above it with plus and minus and confirms. A wrong time closes the panel, and the next opening draws anew.
class ClockPanel : public TaskMiniGame {
  public:
    // One clock: the time to reach, the time set so far and the marker of the clock to set.
    struct Clock {
        engine::ObjectId targetTimeText = 0, setTimeText = 0, markObject = 0;
    };

    void start() override;
    void addMinute();
    void removeMinute();
    void confirmTime();

    std::array<Clock, 3> clocks{};
    int markedClock = 0;
    int markedTargetMinutes = 0;
    int setMinutes = 0;
    bool taskEnabled = false;
    engine::ObjectId buttonAdd = 0, buttonMinus = 0, buttonDone = 0;
    std::string prefabWrong, wrong;
    // The sound source that outlives the panel (the scene's "EventSystem"), when there is one.
    engine::ObjectId audioSource = 0;

  private:
    void newPuzzle();
    void showSet();
    void play(const std::string& sound);
};

// A clock time as the panel shows it: "12:" and the minutes in two digits.
std::string clockText(int minutes);

}  // namespace jelly::tasks
