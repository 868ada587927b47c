#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

class MicrobeGame;

// One microbe: a picture drawn from the master's variations, turning slowly; a tap splashes it away.
class Microbe : public engine::Component {
  public:
    // The turn per frame is drawn from [-maxRotation, maxRotation] degrees.
    static constexpr float maxRotation = 0.25f;
    // A tapped microbe is removed this long after the tap (seconds).
    static constexpr double removeDelay = 1.0;

    explicit Microbe(MicrobeGame& master) : microbeGame(&master) {}

    void start() override;
    void update() override;
    // Bound to the microbe's button.
    void splashAway();

    std::vector<std::string> splashEffects;
    engine::ObjectId parent = 0;
    std::string smash;
    MicrobeGame* microbeGame;
    float rotation = 0;
};

}  // namespace jelly::tasks
