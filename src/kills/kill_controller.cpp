#include "kills/kill_controller.h"

#include <string>

#include "core/avatar_directory.h"
#include "core/avatar_parts.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "core/screen_guards.h"
#include "kills/body_found.h"
#include "kills/death_effects.h"
#include "kills/kill_events.h"
#include "kills/kill_looks.h"
#include "kills/kill_match_events.h"
#include "kills/kill_names.h"
#include "kills/kill_screen_ids.h"
#include "kills/kill_state.h"
#include "kills/player_aim_weapon.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/session/game_session.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::kills {

namespace {

using core::ScreenGuards;
using core::ScreenTags;

engine::GameObject* byId(engine::Scene& scene, engine::ObjectId id) {
    return id ? scene.findById(id) : nullptr;
}

engine::Button* killButton(engine::Client& client) {
    auto* data = core::GameData::statics(client).gameData;
    auto* o = data ? byId(data->scene(), client.state().get<KillScreenIds>().cooldownButton) : nullptr;
    return o ? o->getComponent<engine::Button>() : nullptr;
}

bool killButtonShown(engine::Client& client) {
    auto* data = core::GameData::statics(client).gameData;
    auto* o = data ? byId(data->scene(), client.state().get<KillScreenIds>().cooldownButton) : nullptr;
    return o && o->activeInHierarchy();
}

engine::GameObject* livingLook(engine::GameObject& avatar) {
    return avatar.findChild(std::string(core::AvatarParts::AnimatorObject));
}

// Stops drawing an overlay: its renderers go off, or the object itself when it draws through something else.
void stopDrawing(engine::GameObject& o) {
    bool any = false;
    for (auto* r : o.getComponents<engine::SpriteRenderer>()) r->setEnabled(false), any = true;
    if (!any) o.setActive(false);
}

}  // namespace

void KillController::start() {
    scene_ = scene().name();
    isMine = core::AvatarDirectory::isMine(gameObject());
    if (isMine) startRoutine("state", state());
}

void KillController::update() {
    if (!killTriggerHolds()) return;
    fire();
}

bool KillController::killTriggerHolds() const {
    if (!isMine) return false;
    if (scene_ == KillNames::propHuntScene) return false;
    auto& input = client().input();
    if (!input.button(std::string(KillNames::killButton)).pressed && !input.keyUp(engine::Key::Space))
        return false;
    if (!isPlayerAlive) return false;
    if (!isCapableOfMove()) return false;
    if (!killButtonShown(client())) return false;
    return killState(client()).cooldownLeft <= 0;
}

void KillController::fire() {
    if (auto* b = killButton(client())) b->interactable = false;
    core::send(client(), protocol::Shoot{core::AvatarDirectory::viewIdOf(gameObject()),
                                         static_cast<std::int32_t>(BulletType::impostor)});
    core::MatchEventHub::of<kills::ShotFired>(client()).emit({core::AvatarDirectory::playerOf(gameObject())});
    playShot(&gameObject(), BulletType::impostor);
    killState(client()).cooldownLeft = core::MatchValues::killCooldown(client());
}

void KillController::playShot(engine::GameObject* killer, BulletType bulletType) {
    client().log().info("shooting 1");
    if (!killer) return;
    client().log().info("shooting 2");
    if (auto* weapon = killer->getComponentInChildren<PlayerAimWeapon>(true)) weapon->startShot(bulletType);
}

bool KillController::isCapableOfMove() const {
    const auto& s = scene();
    for (auto tag : ScreenGuards::Blocking)
        if (ScreenGuards::isOpen(s, tag)) return false;
    return core::GameData::statics(client()).gameState != core::GameStates::Meeting;
}

engine::Routine KillController::state() {
    for (;;) {
        co_await engine::wait(KillTunables::triggerRefresh);
        auto* trigger = byId(scene(), ownTrigger);
        auto* area = trigger ? trigger->getComponent<engine::Collider>() : nullptr;
        if (!area) continue;
        const bool on = core::GameData::statics(client()).gameState == core::GameStates::Playing &&
                        isCapableOfMove() && killState(client()).cooldownLeft <= 0 &&
                        killButtonShown(client());
        if (area->enabled() != on) area->setEnabled(on);
    }
}

// Just two states count as off, so a round stays on during a meeting.
bool KillController::roundOn(engine::Client& client) {
    const int state = core::GameData::statics(client).gameState;
    return state != core::GameStates::Waiting && state != core::GameStates::RoundOver;
}

bool KillController::judgesHits(engine::Client& client) {
    // Without a network the lone client judges its own scene.
    auto* session = session::GameSession::of(client);
    return !session || session->network().isReferee();
}

void KillController::hitDecision(engine::GameObject& touched, BulletType bulletType,
                                 std::int32_t shooterViewId) {
    auto& client = touched.scene().client();
    if (!judgesHits(client) || !roundOn(client)) return;
    auto* victim = touched.getComponentInParent<KillController>();
    if (!victim) return;
    const auto role = core::drawnRole(client, core::AvatarDirectory::playerOf(victim->gameObject()));
    if (role == core::Roles::Deserter || bulletType != BulletType::impostor) {
        client.log().info("character.MyRole: " + (role ? std::to_string(*role) : std::string("unknown")));
        client.log().info("bulletType: " + std::string(bulletTypeName(bulletType)));
        return;
    }
    // A ghost or a dying avatar hit again must not die a second time.
    if (!victim->isPlayerAlive || victim->isDying) return;
    // A shot still in the air when its shooter died kills nobody.
    auto* shooter = core::AvatarDirectory::avatarById(client, shooterViewId);
    auto* shooterState = shooter ? shooter->getComponent<KillController>() : nullptr;
    if (!shooterState || !shooterState->isPlayerAlive) return;
    const std::int32_t victimId = core::AvatarDirectory::viewIdOf(victim->gameObject());
    client.log().info("KILLING: " + std::to_string(victimId));
    client.log().info("FROM: " + std::to_string(shooterViewId));
    // Only the players who could see the shooter learn who shot.
    core::EventRouter::of(client).sendNaming(client, protocol::Kill{victimId, shooterViewId},
                                             protocol::Kill{victimId, 0},
                                             core::AvatarDirectory::playerOf(*shooter));
    KillEvents::onKillEnemy(client, protocol::Kill{victimId, shooterViewId});
}

KillController* KillController::local(engine::Scene& scene) {
    if (auto id = core::AvatarDirectory::localViewId(scene.client()))
        if (auto* avatar = core::AvatarDirectory::avatarById(scene.client(), *id))
            if (auto* c = avatar->getComponent<KillController>()) return c;
    for (auto* c : scene.findAllComponents<KillController>())
        if (c->isMine) return c;
    return nullptr;
}

void KillController::killPlayer(engine::GameObject* enemy, engine::GameObject* /*killer*/) {
    if (!enemy || !roundOn(client())) return;
    auto* target = enemy->getComponent<KillController>();
    if (!target || !target->isPlayerAlive || target->isDying) return;
    target->isDying = true;
    const bool enemyIsLocal = core::AvatarDirectory::isMine(*enemy);
    if (!enemyIsLocal) enemy->setTag(std::string(KillNames::tagDead));
    if (auto* look = livingLook(*enemy)) {
        if (auto* anim = look->getComponent<engine::Animator>())
            anim->setBool(std::string(KillNames::deadFlag), true);
        if (auto* poof = look->getComponent<DeathEffects>()) poof->spawnSmoke();
    }
    startRoutine(showBody(enemy->id()));
    if (enemyIsLocal) target->becomeGhostHere();
}

void KillController::becomeGhostHere() {
    core::GameData::destroyAllScreens(scene(), true);
    if (auto* box = gameObject().getComponent<engine::Collider>()) box->setTrigger(true);
    if (auto* data = core::GameData::statics(client()).gameData) {
        if (auto* dark = byId(scene(), data->darknessCover)) stopDrawing(*dark);
        if (auto* ghostView = byId(scene(), data->ghostVision)) ghostView->setActive(true);
    }
    KillLooks::removeMarkerDot(gameObject());
}

engine::Routine KillController::showBody(engine::ObjectId enemyId) {
    auto* enemy = scene().findById(enemyId);
    if (!enemy) co_return;
    const auto colour = core::AvatarDirectory::colourOf(client(), *enemy);
    const engine::Vec3 spot = enemy->position();
    const std::int32_t player = core::AvatarDirectory::playerOf(*enemy);

    co_await engine::wait(KillTunables::deathDelay);
    // A round that ended during the death animation has its result already; this death is not counted.
    if (!roundOn(client())) co_return;

    // The victim may have left meanwhile; the body still marks the spot.
    enemy = scene().findById(enemyId);
    float rotation = 0;
    if (enemy && !enemy->isBeingDestroyed()) {
        if (auto* c = enemy->getComponent<KillController>()) c->isPlayerAlive = false, c->isDying = false;
        rotation = enemy->rotationZ();
    } else {
        enemy = nullptr;
    }
    const std::string& chosen = client().state().get<KillScreenIds>().bodyTemplate;
    const std::string bodyTemplate = chosen.empty() ? std::string(KillNames::bodyTemplate) : chosen;
    if (auto* body = scene().instantiate(bodyTemplate, spot, rotation)) {
        if (auto* plate = body->findChild(std::string(KillNames::bodyPlate))) {
            if (auto* clips = plate->getComponent<engine::ClipPlayer>())
                clips->play(std::string(KillNames::showClip));
            if (auto* outer = plate->findChild(std::string(KillNames::bodyJelly)))
                if (auto* jelly = outer->findChild(std::string(KillNames::bodyJelly)); jelly && colour)
                    KillLooks::tintBody(*jelly, *colour);
        }
        if (auto* found = body->getComponent<BodyFound>()) found->player = player;
    }
    if (auto* data = core::GameData::statics(client()).gameData) data->updateBodyVisibility();
    if (enemy) KillLooks::recolour(*enemy);
    // Counted dead here, on every client: the match log writes it and the host checks for the round's end.
    core::MatchEventHub::of<core::DeathCounted>(client()).emit({player});
}

}  // namespace jelly::kills
