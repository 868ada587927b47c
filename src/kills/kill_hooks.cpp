/*
 * Fills the client's MatchHooks with functions that reach the kill code without a broadcast
 * payload. The hooks for a shot and a death run on the controller of localAvatar and play nothing
 * when it has none. The cooldown hook writes the same actualTime that the kill trigger reads.
 */
#include "kills/kill_hooks.h"

#include "core/match_hooks.h"
#include "core/roles.h"
#include "kills/kill_controller.h"
#include "kills/kill_network.h"
#include "kills/kill_state.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::kills {

void installKillHooks(engine::Client& client) {
    auto& hooks = client.state().get<core::MatchHooks>();
    // These entries carry no sender, so only the checks that need none apply here; KillEvents::dispatch with
    // the stamped sender also checks who owns the avatar named.
    hooks.Shoot = [&client](engine::GameObject& localAvatar, engine::GameObject& shooter, int bulletType) {
        // Tested before the cast, so an unlisted number such as 2 never becomes a BulletType; it
        // is dropped without being counted as refused.
        if (bulletType != static_cast<int>(BulletType::impostor) &&
            bulletType != static_cast<int>(BulletType::fake))
            return;
        if (KillNetwork::roleOf(client, shooter) != core::Roles::Deserter) {
            ++killState(client).refusedEvents;
            return;
        }
        if (auto* c = localAvatar.getComponent<KillController>())
            c->Shoot(&shooter, static_cast<BulletType>(bulletType));
    };
    hooks.KillPlayer = [](engine::GameObject& localAvatar, engine::GameObject& victim,
                          engine::GameObject& shooter) {
        // KillPlayer itself refuses a victim that is dead or dying, and a round that is not on.
        if (auto* c = localAvatar.getComponent<KillController>()) c->KillPlayer(&victim, &shooter);
    };
    hooks.setKillCooldown = [&client](int seconds) { killState(client).actualTime = seconds; };
    hooks.enableKillTrigger = [](engine::GameObject& avatar) {
        auto* c = avatar.getComponent<KillController>();
        // A MyTrigger of 0 means the avatar has no area, and the hook then changes nothing.
        auto* trigger = c && c->MyTrigger ? avatar.scene().findById(c->MyTrigger) : nullptr;
        if (auto* area = trigger ? trigger->getComponent<engine::Collider>() : nullptr)
            area->setEnabled(true);
    };
}

}  // namespace jelly::kills
