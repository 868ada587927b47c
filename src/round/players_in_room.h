#pragma once

#include <string>

#include "core/core_tunables.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::round {

// The waiting room's counter: how many avatars are here and what the room's rules will give.
class PlayersInRoom : public engine::Component {
  public:
    void awake() override;

    // Counts the avatars now and refreshes the strings when the number changed.
    void recount();

    int minPlayers = core::CoreTunables::minPlayers;
    int playersCountNumber = 0;
    std::string playersCount = "0";
    std::string deserterCount = "0";
    std::string detectiveShown = "no";
    // The localised label that shows the three strings.
    engine::ObjectId label = 0;

  private:
    engine::Routine counting();
    void refreshLabel();
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<PlayersInRoom> registration_;
};

}  // namespace jelly::round
