#include "kills/kill_parts.h"

#include <string>

#include "core/avatar_parts.h"
#include "kills/death_effects.h"
#include "kills/kill_controller.h"
#include "kills/kill_cooldown_label.h"
#include "kills/kill_names.h"
#include "kills/kill_screen_ids.h"
#include "kills/kill_tunables.h"
#include "kills/player_aim_weapon.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "round/round_screen_ids.h"

namespace jelly::kills {

namespace {

using engine::GameObject;

GameObject& make(engine::Scene& scene, std::string_view name, GameObject* parent) {
    return scene.createObject(std::string(name), parent);
}

void buildWeapon(engine::Scene& scene, GameObject& look) {
    auto& pivot = make(scene, KillNames::weapon, &look);
    auto& clips = pivot.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(KillNames::shotClip),
                   KillTunables::shotClipLength,
                   false,
                   {{KillTunables::shotRelease, "ShootingParticle"}},
                   "stopAnim"});
    pivot.addComponent<PlayerAimWeapon>();
    make(scene, KillNames::handNormal, &pivot)
        .addComponent<engine::SpriteRenderer>("hand_gun", engine::Color{}, engine::Vec2{0.5f, 0.3f});
    auto& firing = make(scene, KillNames::handAnimation, &pivot);
    firing.addComponent<engine::SpriteRenderer>("hand_gun_fire", engine::Color{}, engine::Vec2{0.5f, 0.3f});
    firing.setActive(false);
    make(scene, KillNames::muzzle, &pivot).setLocalPosition({KillTunables::muzzleDistance, 0, 0});
}

}  // namespace

void KillParts::install(GameObject& player) {
    auto& scene = player.scene();
    auto& trigger = make(scene, KillNames::killTrigger, &player);
    auto& area = trigger.addComponent<engine::Collider>(
        engine::Vec2{KillTunables::killTriggerBox, KillTunables::killTriggerBox}, engine::Vec2{}, true);
    area.setEnabled(false);
    auto& controller = player.addComponent<KillController>();
    controller.ownTrigger = trigger.id();
    if (auto* look = player.findChild(std::string(core::AvatarParts::AnimatorObject))) {
        look->addComponent<DeathEffects>();
        // The hand and gun belong to the living body, so they hide with it (a dead player holds no gun).
        auto* body = look->findChild(std::string(core::AvatarParts::SpriterObject));
        buildWeapon(scene, body ? *body : *look);
    } else {
        scene.client().log().error(
            "The avatar has no \"AnimatorObject\"; it gets no weapon and no death smoke");
    }
}

void KillParts::buildControls(engine::Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    // The shoot control and its cooldown's seconds over it, bottom right beside the other role controls.
    const engine::Place place = engine::anchored({1, 0}, {-330, 110}, {150, 150});
    auto& button =
        ui.imageButton(parent, KillNames::killButton, place, "btn_kill", engine::Color{}).gameObject();
    button.setActive(false);

    auto& label =
        ui.text(parent, KillNames::killTimeText, place, "", 64.0f, engine::Color{1, 1, 1, 0}).gameObject();
    label.getComponent<engine::RectTransform>()->drawOrder =
        engine::drawOrderOf(engine::ScreenLayer::KillCooldown);
    label.setActive(false);
    label.addComponent<KillCooldownLabel>();

    scene.client().state().get<KillScreenIds>().cooldownButton = button.id();
    auto& roundIds = scene.client().state().get<round::RoundScreenIds>();
    roundIds.killControl = button.id();
    roundIds.killCooldownText = label.id();
}

void installKillParts(GameObject& player) {
    KillParts::install(player);
}

void buildKillControls(engine::Scene& scene, GameObject* parent) {
    KillParts::buildControls(scene, parent);
}

}  // namespace jelly::kills
