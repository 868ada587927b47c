#include "round/start_game_button.h"

#include "core/core_tunables.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "round/match_registry.h"
#include "round/players_in_room.h"

namespace jelly::round {

void StartGameButton::update() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->color.a = core::CoreTunables::startControlAlpha;
    const auto* counter = client().state().get<MatchRegistry>().playersInRoom;
    if (button) button->interactable = counter && counter->playersCountNumber >= counter->minPlayers;
}

}  // namespace jelly::round
