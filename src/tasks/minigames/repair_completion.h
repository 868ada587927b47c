#pragma once

#include <string>

#include "core/sabotage_kind.h"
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
    // The sabotage this screen repairs.
    virtual core::SabotageKind repairs() const = 0;
    // Whether that sabotage is still on, on this client.
    bool failing() const;
    void closeScreen();
};

}  // namespace jelly::tasks
