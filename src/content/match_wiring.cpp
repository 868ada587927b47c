#include "content/match_wiring.h"

#include "avatar/avatar_install.h"
#include "avatar/character_movement.h"
#include "avatar/field_of_view.h"
#include "content/content_tunables.h"
#include "content/map_object_info.h"
#include "content/result_screens.h"
#include "content/scene_names.h"
#include "core/match_hooks.h"
#include "core/win_lose.h"
#include "kills/kill_events.h"
#include "kills/kill_hooks.h"
#include "kills/kill_parts.h"
#include "kills/kill_state.h"
#include "kills/kill_templates.h"
#include "kills/player_aim_weapon.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/install.h"
#include "tasks/task_templates.h"

namespace jelly::content {

void MatchWiring::installClient(engine::Client& client) {
    kills::installKillHooks(client);
    auto& hooks = client.state().get<core::MatchHooks>();
    // The kill checks the sender of its broadcasts itself, so both codes go to it with the stamped sender.
    hooks.receivedKillEvent = [&client](std::uint8_t code, const realtime::ValueArray& payload,
                                        std::int32_t sender) {
        kills::KillEvents::dispatch(client, code, payload, sender);
    };
    kills::killState(client).finalResult = [](engine::Client& c) {
        if (const auto& check = c.state().get<core::MatchHooks>().get_final_result) check();
    };
    // The role the start sequence drew decides the avatar's vision factor; the circle shows once play starts.
    hooks.setAvatarRole = [&client](engine::GameObject& avatar, int role, bool local) {
        if (auto* move = avatar.getComponent<avatar::CharacterMovement>()) move->MyRole = role;
        if (local) avatar::FieldOfView::MyRole(client) = role;
    };
    hooks.showVisionCircle = [](engine::GameObject& avatar) {
        auto* move = avatar.getComponent<avatar::CharacterMovement>();
        if (!move || !move->DotOut) return;
        if (auto* circle = avatar.scene().findById(move->DotOut)) circle->setActive(true);
    };
    kills::registerKillTemplates(client.templates());
    tasks::registerTaskTemplates(client.templates(), kTaskTemplates);
    ResultScreens::registerAll(client.templates());
}

void MatchWiring::installScene(engine::Scene& scene, engine::GameObject& bar, engine::GameObject& winLose) {
    tasks::installProgressBar(bar);
    // Every station group's usable part becomes a station of its task; the map gave it its numbers.
    // Stations wait inactive until their task is drawn, so the walk includes inactive objects.
    for (auto* o : scene.objects())
        if (auto* info = o->getComponent<MapObjectInfo>(); info && info->taskId > 0 && o->name() == "Active")
            tasks::installTaskStation(*o, info->taskId, info->sub);
    winLose.addComponent<engine::SoundSource>();
    winLose.addComponent<core::WIN_LOSE>();
    avatar::installMatchObjects(scene);
}

void MatchWiring::installAvatar(engine::GameObject& player) {
    avatar::installAvatar(player, ContentTunables::avatarSpeed);
    kills::installKillParts(player);
    auto* move = player.getComponent<avatar::CharacterMovement>();
    auto* weapon = player.getComponentInChildren<kills::PlayerAimWeapon>(true);
    if (!move || !weapon) return;
    // The movement carries the aim to the others and faces the look; the weapon only asks it to.
    move->playerAimWeapon = weapon->gameObject().id();
    weapon->appliesReplicatedAim = false;
    weapon->setAimEnabled = [move](bool enabled) { move->aimEnabled = enabled; };
    weapon->RpcAnimate = [move](engine::Vec2 direction) { move->RpcAnimate(direction, move->movementSpeed); };
}

}  // namespace jelly::content
