#include "kills/kill_events.h"

#include <string>

#include "core/roles.h"
#include "kills/kill_controller.h"
#include "kills/kill_network.h"
#include "kills/kill_state.h"
#include "platform/engine/client.h"
#include "platform/session/network_view.h"
#include "protocol/bytes.h"
#include "protocol/event_codes.h"

namespace jelly::kills {

namespace {

bool wellFormed(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload) {
    if (protocol::payloadMatches(code, payload)) return true;
    ++killState(client).malformedEvents;
    client.log().warning("Dropped a malformed kill event " + std::to_string(code));
    return false;
}

void refuse(engine::Client& client, const std::string& why) {
    ++killState(client).refusedEvents;
    client.log().warning(why);
}

bool ownedBy(const engine::GameObject& avatar, std::int32_t sender) {
    auto* v = KillNetwork::viewOf(avatar);
    return v && v->ownerActor() == sender;
}

KillController* receiver(engine::Client& client) {
    return KillController::local(client.scene());
}

}  // namespace

void KillEvents::onShoot(engine::Client& client, const realtime::ValueArray& payload, std::int32_t sender) {
    if (!wellFormed(client, protocol::BYTES::SHOOT, payload)) return;
    const std::int32_t shooterId = *payload[0].get<std::int32_t>();
    const std::int32_t type = *payload[1].get<std::int32_t>();
    if (type != static_cast<std::int32_t>(BulletType::impostor) &&
        type != static_cast<std::int32_t>(BulletType::fake)) {
        ++killState(client).malformedEvents;
        return;
    }
    auto* shooter = KillNetwork::avatarById(client, shooterId);
    if (!shooter) return;  // an avatar this client does not know
    if (!ownedBy(*shooter, sender) || KillNetwork::roleOf(client, *shooter) != core::Roles::Deserter) {
        refuse(client, "SHOOT from actor " + std::to_string(sender) + " for avatar " +
                           std::to_string(shooterId) + " ignored: not its deserter owner");
        return;
    }
    auto* controller = receiver(client);
    if (!controller) controller = shooter->getComponent<KillController>();
    if (controller) controller->Shoot(shooter, static_cast<BulletType>(type));
}

void KillEvents::onKillEnemy(engine::Client& client, const realtime::ValueArray& payload,
                             std::int32_t sender) {
    if (!wellFormed(client, protocol::BYTES::KILL_ENEMY, payload)) return;
    const std::int32_t victimId = *payload[0].get<std::int32_t>();
    const std::int32_t shooterId = *payload[1].get<std::int32_t>();
    auto* victim = KillNetwork::avatarById(client, victimId);
    if (!victim) return;
    if (!ownedBy(*victim, sender)) {
        refuse(client, "KILL_ENEMY from actor " + std::to_string(sender) + " for avatar " +
                           std::to_string(victimId) +
                           " ignored: only the victim's own client decides its death");
        return;
    }
    auto* controller = receiver(client);
    if (!controller) controller = victim->getComponent<KillController>();
    if (controller) controller->KillPlayer(victim, KillNetwork::avatarById(client, shooterId));
}

bool KillEvents::dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                          std::int32_t sender) {
    if (code == protocol::BYTES::SHOOT) {
        onShoot(client, payload, sender);
        return true;
    }
    if (code == protocol::BYTES::KILL_ENEMY) {
        onKillEnemy(client, payload, sender);
        return true;
    }
    return false;
}

}  // namespace jelly::kills
