#include "avatar/avatar_install.h"

#include <string>
#include <vector>

#include "appearance/appearance_listener.h"
#include "appearance/avatar_looks.h"
#include "appearance/color_presets.h"
#include "appearance/name_labels.h"
#include "appearance/sprite_group_tint.h"
#include "avatar/avatar_exit.h"
#include "avatar/avatar_replication.h"
#include "avatar/avatar_sight.h"
#include "avatar/camera_zoom_restore.h"
#include "avatar/character_movement.h"
#include "avatar/electricity_vision.h"
#include "avatar/field_of_view.h"
#include "avatar/follow_camera.h"
#include "avatar/pace_check.h"
#include "avatar/step_total_listener.h"
#include "core/avatar_parts.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/subscription.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "round/role_assigner.h"
#include "round/round_match_events.h"

namespace jelly::avatar {

namespace {

using core::AvatarParts;

// The avatar's own subscriptions to the match events, for as long as the client lives.
struct AvatarSubscriptions {
    std::vector<core::Subscription> held;
};

// An absent part becomes id 0, the same value that installMatchObjects takes as unset when it
// reads the game data's fov.
engine::ObjectId idOf(engine::GameObject* o) {
    return o ? o->id() : 0;
}

// May give null, so a caller either tests the result or passes it through idOf.
engine::GameObject* part(engine::GameObject& root, std::string_view name) {
    return root.findChild(std::string(name));
}

engine::GameObject& child(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                          engine::Vec2 size) {
    auto& o = parent.scene().createObject(name, &parent);
    o.addComponent<engine::SpriteRenderer>(sprite, engine::Color{}, size);
    return o;
}

}  // namespace

void installAvatar(engine::GameObject& player, float baseSpeed) {
    auto* living = part(player, AvatarParts::AnimatorObject);
    auto* body = part(player, AvatarParts::SpriterObject);
    auto& steps = player.addComponent<engine::SoundSource>("footsteps", true);

    // The vision circle (shown when the round starts) and the marker dot that only the local avatar keeps.
    auto& circle = child(player, "DotOut", "vision_circle", {1, 1});
    circle.setActive(false);
    auto& dot = child(player, "Dot", "marker_dot", {0.25f, 0.25f});

    auto& looks = player.addComponent<appearance::AvatarLooks>();
    if (body) {
        body->addComponent<appearance::SpriteGroupTint>();
        auto& gela = child(*body, "Gelatina", "jelly_gel", {1, 1});
        gela.addComponent<appearance::SpriteGroupTint>();
        auto& head = child(*body, "Head", "Blue Head/normal", {0.8f, 0.8f});
        auto& special = child(*body, "HeadSpecial", "Blue Head/normal", {0.8f, 0.8f});
        special.getComponent<engine::SpriteRenderer>()->setEnabled(false);
        auto& hat = child(*body, "Hat", "", {0.8f, 0.8f});
        hat.getComponent<engine::SpriteRenderer>()->setEnabled(false);
        looks.bodyTint = body->id();
        looks.jellyTint = gela.id();
        looks.headImage = head.id();
        looks.specialHeadImage = special.id();
        looks.hatImage = hat.id();
    }
    looks.dot = dot.id();

    auto& move = player.addComponent<CharacterMovement>();
    move.baseSpeed = baseSpeed;
    move.AnimatorObject = idOf(living);
    move.AnimatorObject_Dead = idOf(part(player, AvatarParts::AnimatorObject_Dead));
    move.SpriterObject = idOf(body);
    move.SpriterObject_Dead = idOf(part(player, AvatarParts::SpriterObject_Dead));
    move.audioSource = &steps;
    move.visionCircle = circle.id();
    move.bodyTint = looks.bodyTint;
    move.jellyTint = looks.jellyTint;

    auto& name = player.addComponent<appearance::NameLabels>();
    name.nameUI = idOf(part(player, AvatarParts::nameUI));
    name.nameUIDead = idOf(part(player, AvatarParts::nameUIDead));
    name.nameUICapsule = idOf(part(player, AvatarParts::nameUICapsule));

    player.addComponent<AvatarReplication>();
    player.addComponent<PaceCheck>();
}

void installMatchObjects(engine::Scene& scene) {
    if (auto* cam = scene.find("cam")) {
        if (!cam->getComponent<FollowCamera>()) cam->addComponent<FollowCamera>();
        if (!cam->getComponent<CameraZoomRestore>()) cam->addComponent<CameraZoomRestore>();
    }
    engine::GameObject* cone = nullptr;
    if (auto* data = core::GameData::statics(scene.client()).gameData; data && data->fov)
        cone = scene.findById(data->fov);
    if (!cone) cone = scene.find("FieldOfView");
    if (cone && !cone->getComponent<FieldOfView>()) cone->addComponent<FieldOfView>();
    if (auto* events = scene.find("EventSystem"); events && !events->getComponent<ElectricityVision>())
        events->addComponent<ElectricityVision>();

    scene.createObject("ColorPresets").addComponent<appearance::ColorPresets>();
    scene.createObject("ColorsSelection").addComponent<appearance::AppearanceListener>();
    scene.createObject("AvatarExit").addComponent<AvatarExit>();
}

void AvatarInstall::onClient(engine::Client& client) {
    StepTotalListener::install(client);
    AvatarSight::install(client);
    auto& held = client.state().get<AvatarSubscriptions>().held;
    held.clear();
    // The role the start sequence drew decides the avatar's vision factor; the circle shows once play starts.
    held.push_back(core::MatchEventHub::of<round::AvatarRoleSet>(client).subscribe(
        [&client](const round::AvatarRoleSet& e) {
            if (auto* move = e.avatar->getComponent<CharacterMovement>()) move->MyRole = e.role;
            if (e.local) FieldOfView::MyRole(client) = e.role;
        }));
    held.push_back(
        core::MatchEventHub::of<round::RoundStarted>(client).subscribe([](const round::RoundStarted& e) {
            auto* move = e.localAvatar ? e.localAvatar->getComponent<CharacterMovement>() : nullptr;
            if (!move || !move->visionCircle) return;
            if (auto* circle = e.localAvatar->scene().findById(move->visionCircle)) circle->setActive(true);
        }));
}

void AvatarInstall::onScene(const core::MatchSceneParts& parts) {
    installMatchObjects(parts.scene);
}

void AvatarInstall::onAvatar(engine::GameObject& player) {
    installAvatar(player, baseSpeed_);
}

}  // namespace jelly::avatar
