#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::kills {

// On every body: whose body it is and whether it was reported; a living local player standing at it opens the
// suspects screen with the action button or F, and the report screens read and mark it.
class BodyFound : public engine::Component {
  public:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The dead player's actor number (0 while unknown).
    std::int32_t player = 0;
    // The body has been reported, and by whom.
    bool found = false;
    std::int32_t foundBy = 0;
    // Whole seconds since the body appeared.
    int deadSeconds = 0;
    // The local avatar inside the area, and whether it is there.
    engine::ObjectId playerIn = 0;
    bool playerClose = false;
    // The marker shown while the local player can report, and the action button's name.
    engine::ObjectId reportMarker = 0;
    std::string actionButton{"Action"};
    // The suspects screen's template, and the screen opened last from this body (the screen reads its values
    // from the body that names it here).
    std::string suspectsTemplate{"Suspects"};
    engine::ObjectId suspectsScreen = 0;

  private:
    engine::Routine countDeadTime();
    bool localAliveInside() const;
    void setClose(bool close, engine::ObjectId avatar);
};

}  // namespace jelly::kills
