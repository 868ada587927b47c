#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
}

namespace jelly::devices {

// The full map: copies the small map's task markers when it opens, keeps the door-trap buttons only for a
// deserter during a round, and hides itself before it goes.
class FullMap : public engine::Component {
  public:
    void start() override;
    void onDestroy() override;

    // Bound to the map button: opens the full map unless one is open already.
    static void openFullMap(engine::Client& client);
    // Bound to the close button: the marker stops, "Hide" plays and the map goes shortly after.
    void hideMap();
    void destroyMap();

    engine::ObjectId playerInMap = 0, map2dEnd = 0;
    // The object whose clip player holds "Hide".
    engine::ObjectId animation = 0;
    // The full map's task markers: groups "1" to "8" with steps "1" to "4".
    engine::ObjectId childTasksInMap = 0;
    // The full map's background, holding "CloseDoors".
    engine::ObjectId background = 0;
};

}  // namespace jelly::devices
