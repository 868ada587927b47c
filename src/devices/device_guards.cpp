#include "devices/device_guards.h"

#include <string>

#include "core/alive_status.h"
#include "core/avatar_directory.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/roles.h"
#include "core/screen_guards.h"
#include "devices/device_names.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/session/game_session.h"

namespace jelly::devices {

bool DeviceGuards::isLocalDeserter(engine::Client& client, const engine::GameObject& avatar) {
    return avatar.compareTag(std::string(DeviceNames::playerTag)) && core::AvatarDirectory::isMine(avatar) &&
           core::AvatarDirectory::roleOf(client, avatar) == core::Roles::Deserter;
}

bool DeviceGuards::isAlive(const engine::GameObject& avatar) {
    auto* status = avatar.getComponent<core::AliveStatus>();
    return !status || status->isPlayerAliveNow();
}

bool DeviceGuards::canUse(const engine::Scene& scene) {
    using core::ScreenTags;
    for (auto tag : {ScreenTags::Task, ScreenTags::Kill, ScreenTags::VoteConfirmScreen, ScreenTags::Chat})
        if (core::ScreenGuards::isOpen(scene, tag)) return false;
    return true;
}

bool DeviceGuards::playing(engine::Client& client) {
    return core::GameData::statics(client).gameState == core::GameStates::Playing;
}

std::int32_t DeviceGuards::localActor(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s ? s->network().localActor() : 0;
}

// Either source counts alone, so pressing E while the button is already held reports another
// press.
bool DeviceGuards::actionDown(engine::Client& client) {
    return client.input().button(std::string(DeviceNames::actionButton)).down ||
           client.input().keyDown(engine::Key::E);
}

// Likewise, letting go of one source reports a release even while the other is still held.
bool DeviceGuards::actionUp(engine::Client& client) {
    return client.input().button(std::string(DeviceNames::actionButton)).up ||
           client.input().keyUp(engine::Key::E);
}

}  // namespace jelly::devices
