#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

class StabiliserGame;

// One hold button of the stabiliser: held, it fills its bar; let go (or slid off), the bar is final until
// the next reset. The component being enabled means the button has not been used since the last reset.
class StabiliserButton : public engine::Component {
  public:
    // Fill gained per second of holding.
    static constexpr float fillRate = 0.9f;

    StabiliserButton(StabiliserGame& master, size_t bar) : stabiliserGame(&master), bar_(bar) {}

    void update() override;
    // Bound to the button: a press starts holding, only while the button is unused.
    void startHolding();
    void dropped();

    engine::ObjectId fillBars = 0;
    StabiliserGame* stabiliserGame;
    std::string filling;
    bool isHolding = false;

  private:
    size_t bar_;
};

}  // namespace jelly::tasks
