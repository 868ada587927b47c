#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// The electricity repair's root: counts the bad fuses pulled out; after the third the new fuse goes in and
// the electricity works again for everybody. It closes itself once the lights are back, whoever fixed them.
class CompleteFusil : public engine::Component {
  public:
    void update() override;

    // One more fuse is out.
    void newFusil();
    void onCompleteFusil();
    void onCompleteFusil2();
    // Bound to the close control.
    void close();

    int fusilCount = 0;
    engine::ObjectId goodFusil = 0;
    std::string put, swipe;
};

}  // namespace jelly::tasks
