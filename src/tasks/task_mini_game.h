#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// The protocol every mini-game follows from opening to the completion tablet; the root of a mini-game screen.
class TaskMiniGame : public engine::Component {
  public:
    // True while no completion tablet exists.
    static bool isNotComplete(const engine::Scene& scene);

    // Finishes the mini-game once: its own steps, then the tablet over it.
    virtual void completeTask();
    // Bound to the close control: removes the mini-game.
    virtual void closeMiniGame();

    // Template of the completion tablet, the close control and the sound of completion.
    std::string tablet;
    engine::ObjectId close = 0;
    std::string completed;

  protected:
    // The mini-game's own finishing step (disable its controls); the default has none.
    virtual void disableControls() {}
};

}  // namespace jelly::tasks
