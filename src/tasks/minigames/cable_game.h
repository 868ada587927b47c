#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

// The cable mini-game's root: records each cable's orientation after every turn and completes on the
// solution.
class CableGame : public TaskMiniGame {
  public:
    // The recorded orientations and the cables of the open mini-game, kept per client.
    struct Shared {
        std::array<int, TaskTunables::cableCount> Cables{};
        std::vector<engine::ObjectId> openCableButtons;
    };
    static Shared& shared(engine::Client& client);

    void start() override;

    // Records a cable's orientation when its turn ends and completes on the solution.
    void setCable(int CableID, int rotation);

    std::vector<engine::ObjectId> cableButtons;
    std::string open, movedSound;

  protected:
    void disableControls() override;
};

}  // namespace jelly::tasks
