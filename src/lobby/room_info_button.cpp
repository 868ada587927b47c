#include "lobby/room_info_button.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/screen_guards.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::lobby {

bool RoomInfoButton::openWindow() {
    using core::ScreenGuards;
    using core::ScreenTags;
    if (core::GameData::statics(client()).gameState != core::GameStates::Waiting) return false;
    if (ScreenGuards::isOpen(scene(), ScreenTags::Task) || ScreenGuards::isOpen(scene(), ScreenTags::Chat))
        return false;
    // One window at a time: a second press while it is open would stack a copy over it.
    if (scene().find(std::string(RoomInfoNames::window))) return false;
    return scene().instantiate(windowTemplate) != nullptr;
}

}  // namespace jelly::lobby
