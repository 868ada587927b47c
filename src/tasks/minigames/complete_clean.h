#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// The teleport repair's root: counts the dirt spots wiped away; after the tenth the teleport system works
// again for everybody. It closes itself once the system is repaired, whoever repaired it.
class CompleteClean : public engine::Component {
  public:
    void update() override;

    // One more spot is gone.
    void newClean();
    void onCompleteFusil();
    void onCompleteFusil2();
    // Bound to the close control.
    void Close();

    int cleanCount = 0;
    // The pointing finger shown until the first spot goes.
    engine::ObjectId dedo = 0;
    std::string put, swipe;
};

}  // namespace jelly::tasks
