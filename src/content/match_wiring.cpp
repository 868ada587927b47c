#include "content/match_wiring.h"

#include <vector>

#include "appearance/customize_window.h"
#include "avatar/avatar_install.h"
#include "avatar/character_movement.h"
#include "avatar/field_of_view.h"
#include "chat/chat_screens.h"
#include "content/content_tunables.h"
#include "content/map_object_info.h"
#include "content/result_screens.h"
#include "content/scene_names.h"
#include "core/game_data.h"
#include "core/match_events.h"
#include "core/round_end.h"
#include "core/subscription.h"
#include "devices/device_install.h"
#include "devices/hack_screens.h"
#include "kills/kill_events.h"
#include "kills/kill_parts.h"
#include "kills/kill_state.h"
#include "kills/kill_templates.h"
#include "kills/player_aim_weapon.h"
#include "meetings/meeting_install.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/install.h"
#include "tasks/task_templates.h"
#include "tasks/task_tunables.h"

namespace jelly::content {

namespace {

// The composition root's own subscriptions, for as long as the client lives.
struct MatchWiringState {
    std::vector<core::Subscription> subscriptions;
};

}  // namespace

void MatchWiring::installClient(engine::Client& client) {
    kills::KillEvents::install(client);
    auto& events = core::MatchEvents::of(client);
    auto& held = client.state().get<MatchWiringState>().subscriptions;
    held.clear();
    // The role the start sequence drew decides the avatar's vision factor; the circle shows once play starts.
    held.push_back(events.avatarRoleSet.subscribe([&client](const core::AvatarRoleSet& e) {
        if (auto* move = e.avatar->getComponent<avatar::CharacterMovement>()) move->MyRole = e.role;
        if (e.local) avatar::FieldOfView::MyRole(client) = e.role;
    }));
    held.push_back(events.roundStarted.subscribe([](const core::RoundStarted& e) {
        auto* move = e.localAvatar ? e.localAvatar->getComponent<avatar::CharacterMovement>() : nullptr;
        if (!move || !move->visionCircle) return;
        if (auto* circle = e.localAvatar->scene().findById(move->visionCircle)) circle->setActive(true);
    }));
    kills::registerKillTemplates(client.templates());
    tasks::registerTaskTemplates(client.templates());
    ResultScreens::registerAll(client.templates());
    chat::ChatScreens::registerTemplates(client.templates());
    devices::installHacking(client);
    appearance::CustomizeWindow::registerTemplate(client.templates());
    meetings::MeetingInstall::registerTemplates(client.templates());
}

void MatchWiring::installChat(engine::Scene& scene, engine::GameObject& chatObject, core::GameData& data) {
    chat::ChatScreens::build(scene, chatObject, data);
    chat::ChatScreens::buildNotices(scene);
}

void MatchWiring::installScene(engine::Scene& scene, engine::GameObject& bar, engine::GameObject& winLose) {
    tasks::installProgressBar(bar);
    // Every station group's usable part becomes a station of its task; the map gave it its numbers.
    // Stations wait inactive until their task is drawn, so the walk includes inactive objects.
    for (auto* o : scene.objects())
        if (auto* info = o->getComponent<MapObjectInfo>(); info && info->taskId > 0 && o->name() == "Active")
            tasks::installTaskStation(*o, info->taskId, info->sub);
    winLose.addComponent<engine::SoundSource>();
    auto& ending = winLose.addComponent<core::RoundEnd>();
    engine::Client* client = &scene.client();
    ending.tasksDone = [client] {
        const auto* data = core::GameData::statics(*client).gameData;
        return data && data->totalTasks > 0 &&
               static_cast<float>(data->totalTasksCompleted) / static_cast<float>(data->totalTasks) >=
                   tasks::TaskTunables::winFill;
    };
    avatar::installMatchObjects(scene);
    devices::HackScreens::installScene(scene);
    meetings::MeetingInstall::installScene(scene);
}

void MatchWiring::installAvatar(engine::GameObject& player) {
    avatar::installAvatar(player, ContentTunables::avatarSpeed);
    kills::installKillParts(player);
    devices::DeviceInstall::avatar(player);
    auto* move = player.getComponent<avatar::CharacterMovement>();
    auto* weapon = player.getComponentInChildren<kills::PlayerAimWeapon>(true);
    if (!move || !weapon) return;
    // The movement carries the aim to the others and faces the look; the weapon only asks it to.
    move->playerAimWeapon = weapon->gameObject().id();
    weapon->appliesReplicatedAim = false;
    weapon->setAimEnabled = [move](bool enabled) { move->aimEnabled = enabled; };
    weapon->animateTowards = [move](engine::Vec2 direction) {
        move->animateTowards(direction, move->movementSpeed);
    };
}

}  // namespace jelly::content
