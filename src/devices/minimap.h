#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class Client;
}

namespace jelly::devices {

// The reference points the two maps place the player by, kept per client.
struct MinimapStatics {
    // World reference points A (the map's origin) and B (the far corner).
    engine::ObjectId map3dParent = 0, map3dEnd = 0;
    // The small map's moving element and its far-corner reference.
    engine::ObjectId playerInMap = 0, map2dEnd = 0;
    // The full map's player marker and its far-corner reference.
    engine::ObjectId playerInMapFull = 0, map2dEndFull = 0;
    bool started = false;
    bool startedFull = false;
};

// On the local avatar: maps its place between the world's two reference points onto both drawn maps. The
// small map moves under the player, so its element goes the opposite way.
class Minimap : public engine::Component {
  public:
    void start() override;
    void update() override;

    static MinimapStatics& statics(engine::Client& client);
    static engine::Vec3 divide(engine::Vec3 a, engine::Vec3 b);
    static engine::Vec3 multiply(engine::Vec3 a, engine::Vec3 b);

    engine::Vec3 normalized{};
    engine::Vec3 mapped{};
};

}  // namespace jelly::devices
