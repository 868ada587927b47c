#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// The completion tablet: confirming shows it done, then it hides, closes the mini-game and counts the step.
class CompletionTablet : public engine::Component {
  public:
    void start() override;

    // Bound to the tablet's confirm button.
    void completeTask();
    // Bound to the tablet's close control: removes the tablet and the open mini-game.
    void closeMiniGame();

    std::string completed;
    engine::ObjectId hideAnimation = 0, buttonField = 0, completedField = 0, close = 0;
    // The scene's sound source on "EventSystem", when it has one.
    engine::ObjectId audioSource = 0;

  private:
    engine::Routine onCompleteHide();
    void removeOpenTask();
};

}  // namespace jelly::tasks
