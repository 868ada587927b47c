#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace jelly::kills {

// On every body: whose body it is and whether it was reported; the report screens read and mark it.
class BodyFound : public engine::Component {
  public:
    void start() override;

    // The dead player's actor number (0 while unknown).
    std::int32_t player = 0;
    // The body has been reported, and by whom.
    bool found = false;
    std::int32_t foundBy = 0;
    // Whole seconds since the body appeared.
    int DeadTime = 0;

  private:
    engine::Routine countDeadTime();
};

}  // namespace jelly::kills
