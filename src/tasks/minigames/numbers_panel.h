#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The numbers panel: three buttons each count 1 to 5 and round again; the panel is done on the press that
// makes all three show the three numbers drawn above them.
class NumbersPanel : public TaskMiniGame {
  public:
    void start() override;
    // Bound to number button 1 to 3.
    void changeNumber(int NumberID);

    // The target texts, the player's number texts (each a whole number) and the targets.
    std::array<engine::ObjectId, 3> targetTexts{}, numberTexts{};
    std::array<int, 3> targetNumbers{};
    std::vector<engine::ObjectId> numberButtons;
    std::string open;

  protected:
    void disableControls() override;

  private:
    int shown(size_t i) const;
};

}  // namespace jelly::tasks
