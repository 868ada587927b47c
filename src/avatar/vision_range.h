#pragma once

#include <cstdint>

namespace jelly::engine {
class Client;
}

namespace jelly::avatar {

// How far a player sees: the base distance times the room's factor for the role.
class VisionRange {
  public:
    // The room rule "desvision" for deserters, "inovision" for everybody else.
    static float roleFactor(engine::Client& client, std::int32_t role);
    // `currentVisionDistance` times the role factor.
    static float distance(engine::Client& client, std::int32_t role);
    // `fullVisionDistance` (the distance with the lights on) times the role factor.
    static float fullDistance(engine::Client& client, std::int32_t role);
    // The vision circle's uniform scale for the role.
    static float circleScale(engine::Client& client, std::int32_t role);
};

}  // namespace jelly::avatar
