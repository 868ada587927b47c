#include "content/match_wiring.h"

#include <memory>
#include <vector>

#include "appearance/customize_install.h"
#include "avatar/avatar_install.h"
#include "content/aim_link_install.h"
#include "content/content_tunables.h"
#include "content/map_data.h"
#include "content/round_install.h"
#include "content/scene_names.h"
#include "kills/kills_install.h"
#include "meetings/meetings_install.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "tasks/tasks_install.h"
#ifdef JELLY_WITH_CHAT
#include "chat/chat_install.h"
#endif
#ifdef JELLY_WITH_DEVICES
#include "content/device_layout.h"
#include "devices/devices_install.h"
#endif

namespace jelly::content {

namespace {

using Rows = std::vector<std::unique_ptr<core::SubsystemInstall>>;

// The client's table, kept for its match scenes and avatars.
struct MatchWiringRows {
    Rows rows;
};

// The order is the order every hook runs in: the avatar's movement before the kill's parts, the devices'
// camera station screen over the tasks' plain one, the chat last on the scene.
Rows rowsFor(const MapData& map) {
    Rows rows;
    rows.push_back(std::make_unique<tasks::TasksInstall>());
    rows.push_back(std::make_unique<RoundInstall>());
    rows.push_back(std::make_unique<avatar::AvatarInstall>(ContentTunables::avatarSpeed));
    rows.push_back(std::make_unique<kills::KillsInstall>());
#ifdef JELLY_WITH_DEVICES
    rows.push_back(std::make_unique<devices::DevicesInstall>(deviceLayoutOf(map)));
#else
    (void)map;
#endif
    rows.push_back(std::make_unique<meetings::MeetingsInstall>());
#ifdef JELLY_WITH_CHAT
    rows.push_back(std::make_unique<chat::ChatInstall>());
#endif
    rows.push_back(std::make_unique<appearance::CustomizeInstall>());
    rows.push_back(std::make_unique<AimLinkInstall>());
    return rows;
}

Rows& rowsOf(engine::Client& client) {
    return client.state().get<MatchWiringRows>().rows;
}

}  // namespace

void MatchWiring::installClient(engine::Client& client, const MapData& map) {
    auto& rows = rowsOf(client);
    rows = rowsFor(map);
    for (auto& row : rows) row->onClient(client);
}

void MatchWiring::installScene(const core::MatchSceneParts& parts) {
    for (auto& row : rowsOf(parts.scene.client())) row->onScene(parts);
}

void MatchWiring::installAvatar(engine::GameObject& player) {
    for (auto& row : rowsOf(player.scene().client())) row->onAvatar(player);
}

}  // namespace jelly::content
