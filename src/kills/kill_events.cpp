#include "kills/kill_events.h"

#include <algorithm>
#include <string>

#include "core/avatar_directory.h"
#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "core/match_values.h"
#include "kills/bullet_type.h"
#include "kills/kill_controller.h"
#include "kills/kill_match_events.h"
#include "kills/kill_state.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "round/round_match_events.h"

namespace jelly::kills {

namespace {

KillController* receiver(engine::Client& client) {
    return KillController::local(client.scene());
}

std::int32_t ownerOf(engine::GameObject* avatar) {
    auto* v = avatar ? core::AvatarDirectory::viewOf(*avatar) : nullptr;
    return v ? v->ownerActor() : -1;
}

void enableKillTrigger(engine::GameObject& avatar) {
    auto* c = avatar.getComponent<KillController>();
    auto* trigger = c && c->ownTrigger ? avatar.scene().findById(c->ownTrigger) : nullptr;
    if (auto* area = trigger ? trigger->getComponent<engine::Collider>() : nullptr) area->setEnabled(true);
}

}  // namespace

void KillEvents::install(engine::Client& client) {
    auto& router = core::EventRouter::of(client);
    auto& held = killState(client).registrations;
    held.clear();
    held.push_back(router.on<protocol::Shoot>(
        [&client](const protocol::Shoot& e, std::int32_t sender) { onShoot(client, e, sender); }));
    held.push_back(router.on<protocol::Kill>(
        [&client](const protocol::Kill& e, std::int32_t) { onKillEnemy(client, e); }));
    held.push_back(router.judge<protocol::Shoot>(
        [&client](protocol::Shoot&, std::int32_t sender) { return judgeShot(client, sender); }));
    held.push_back(core::MatchEventHub::of<round::CooldownsStarted>(client).subscribe(
        [&client](const round::CooldownsStarted& e) {
            killState(client).cooldownLeft = e.killSeconds;
            holdShots(client, e.killSeconds);
        }));
    held.push_back(
        core::MatchEventHub::of<round::RoundStarted>(client).subscribe([](const round::RoundStarted& e) {
            if (e.triggerAvatar) enableKillTrigger(*e.triggerAvatar);
        }));
}

core::Ruling KillEvents::judgeShot(engine::Client& client, std::int32_t sender) {
    auto& state = killState(client);
    const double now = client.clock().time();
    const auto own = state.nextShotOf.find(sender);
    const double from = std::max(state.shotsFrom, own == state.nextShotOf.end() ? 0.0 : own->second);
    if (now + KillTunables::shotCooldownMargin < from)
        return core::Ruling::refuse(core::RefusalRule::TooSoon,
                                    "player " + std::to_string(sender) + " shot " +
                                        std::to_string(static_cast<int>(from - now)) +
                                        " s before its cooldown ran out");
    state.nextShotOf[sender] = now + core::MatchValues::killCooldown(client);
    return core::Ruling::holds();
}

void KillEvents::onShoot(engine::Client& client, const protocol::Shoot& shot, std::int32_t sender) {
    auto* shooter = core::AvatarDirectory::avatarById(client, shot.shooterViewId);
    if (!shooter) return;
    core::MatchEventHub::of<kills::ShotFired>(client).emit({sender});
    auto* controller = receiver(client);
    if (!controller) controller = shooter->getComponent<KillController>();
    if (controller) controller->playShot(shooter, static_cast<BulletType>(shot.bullet));
}

void KillEvents::onKillEnemy(engine::Client& client, const protocol::Kill& kill) {
    auto* victim = core::AvatarDirectory::avatarById(client, kill.victimViewId);
    if (!victim || !KillController::roundOn(client)) return;
    auto* shooter = core::AvatarDirectory::avatarById(client, kill.shooterViewId);
    core::MatchEventHub::of<kills::PlayerKilled>(client).emit({ownerOf(victim), ownerOf(shooter)});
    auto* controller = receiver(client);
    if (!controller) controller = victim->getComponent<KillController>();
    if (controller) controller->killPlayer(victim, shooter);
}

}  // namespace jelly::kills
