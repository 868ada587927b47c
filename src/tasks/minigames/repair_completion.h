#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::tasks {

// What the two repair screens' roots share: once the last part is cleared, the swipe, a moment later the
// put, and a moment after that the sabotage ends for everybody and the screen goes. The screen also closes
// itself once its sabotage is over, whoever ended it.
class RepairCompletion : public engine::Component {
  public:
    void update() override;

    void onSwipeDone();
    void onPutDone();

    std::string put, swipe;

  protected:
    // Plays the swipe and starts the two timed steps of the end.
    void finish();
    // Whether the sabotage this screen repairs is still on, on this client.
    virtual bool failing() const = 0;
    // Ends the sabotage and tells the others.
    virtual void repair() = 0;
    void closeScreen();
};

}  // namespace jelly::tasks
