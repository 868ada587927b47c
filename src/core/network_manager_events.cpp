// The match manager's broadcast-event dispatch: the codes are compared in a fixed order and the first
// match acts. Payloads are checked against the event table before any value is read.
#include <string>

#include "core/game_data.h"
#include "core/match_hooks.h"
#include "core/my_role.h"
#include "core/network_manager_game.h"
#include "core/starting.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/bytes.h"
#include "protocol/event_codes.h"
#include "protocol/player_keys.h"

namespace jelly::core {

namespace {

int intAt(const realtime::ValueArray& p, size_t i) {
    return *p[i].get<std::int32_t>();
}
bool boolAt(const realtime::ValueArray& p, size_t i) {
    return *p[i].get<bool>();
}

void callFlag(const std::function<void(bool)>& fn) {
    if (fn) fn(true);
}

}  // namespace

const std::vector<NetworkManagerGame::Route>& NetworkManagerGame::routes() {
    using B = protocol::BYTES;
    static const std::vector<Route> kRoutes = {
        {B::STARTING, &NetworkManagerGame::onStarting},
        {B::RESETSTART, &NetworkManagerGame::onResetStart},
        {B::SHOOT, &NetworkManagerGame::onShoot},
        {B::KILL_ENEMY, &NetworkManagerGame::onKillEnemy},
        {B::OPEN_SECRET_DOOR, &NetworkManagerGame::onOpenSecretDoor},
        {B::SET_ROLE, &NetworkManagerGame::onSetRole},
        {B::CLOSE_DOOR, &NetworkManagerGame::onCloseDoor},
        {B::GET_TASK_COMPLETE, &NetworkManagerGame::onTaskComplete},
        {B::TP_ENEMY, &NetworkManagerGame::onTpEnemy},
        {B::HACK_ELECTRICITY, &NetworkManagerGame::onHackElectricity},
        {B::FIX_ELECTRICITY, &NetworkManagerGame::onFixElectricity},
        {B::HACK_TP, &NetworkManagerGame::onHackTp},
        {B::FIX_TP, &NetworkManagerGame::onFixTp},
        {B::TP_DEAD, &NetworkManagerGame::onTpDead},
        {B::IS_DES, &NetworkManagerGame::onIsDes},
        {B::IS_INO, &NetworkManagerGame::onIsIno},
        {B::SOSPECHA, &NetworkManagerGame::onSospecha},
        {B::RELOAD, &NetworkManagerGame::onReload},
    };
    return kRoutes;
}

void NetworkManagerGame::onEvent(std::uint8_t code, const realtime::ValueArray& payload,
                                 std::int32_t senderActor) {
    handleEvent(code, payload, senderActor);
}

void NetworkManagerGame::handleEvent(std::uint8_t code, const realtime::ValueArray& payload,
                                     std::int32_t senderActor) {
    for (const auto& r : routes()) {
        if (r.code != code) continue;
        if (!protocol::payloadMatches(code, payload)) {
            ++counters_.malformed;
            client().log().warning("Dropped event " + std::to_string(code) + " with the payload " +
                                   realtime::Value(payload).toString() + " from player " +
                                   std::to_string(senderActor));
            return;
        }
        ++counters_.handled;
        (this->*r.handler)(payload, senderActor);
        return;
    }
    // Other receivers' codes, codes that are never sent and the service's own all end here.
    ++counters_.ignored;
}

bool NetworkManagerGame::fromHost(std::int32_t sender, std::uint8_t code) {
    if (session_ && sender == session_->network().hostActor()) return true;
    refuse(code, "sent by player " + std::to_string(sender) + ", who is not the host");
    return false;
}

void NetworkManagerGame::refuse(std::uint8_t code, const std::string& why) {
    ++counters_.refused;
    client().log().warning("Refused event " + std::to_string(code) + ": " + why);
}

void NetworkManagerGame::onStarting(const realtime::ValueArray&, std::int32_t sender) {
    if (fromHost(sender, protocol::BYTES::STARTING)) activateStartings();
}

void NetworkManagerGame::onResetStart(const realtime::ValueArray&, std::int32_t sender) {
    if (!fromHost(sender, protocol::BYTES::RESETSTART)) return;
    if (auto* starting = startingComponent()) starting->ResetMaster();
}

void NetworkManagerGame::onShoot(const realtime::ValueArray& p, std::int32_t sender) {
    const auto& hooks = client().state().get<MatchHooks>();
    if (hooks.receivedKillEvent) return hooks.receivedKillEvent(protocol::BYTES::SHOOT, p, sender);
    auto* shooter = objectOf(intAt(p, 0));
    auto* me = localAvatar();
    if (!shooter || !me || !hooks.Shoot) return;
    // Only the shooter's own client fires its shot.
    if (!ownedBy(intAt(p, 0), sender))
        return refuse(protocol::BYTES::SHOOT, "the shooter is not the sender's avatar");
    hooks.Shoot(*me, *shooter, intAt(p, 1));
}

void NetworkManagerGame::onKillEnemy(const realtime::ValueArray& p, std::int32_t sender) {
    const auto& hooks = client().state().get<MatchHooks>();
    if (hooks.receivedKillEvent) return hooks.receivedKillEvent(protocol::BYTES::KILL_ENEMY, p, sender);
    auto* victim = objectOf(intAt(p, 0));
    auto* shooter = objectOf(intAt(p, 1));
    auto* me = localAvatar();
    if (!victim || !shooter || !me || !hooks.KillPlayer) return;
    // Only the victim's own client decides its death.
    if (!ownedBy(intAt(p, 0), sender))
        return refuse(protocol::BYTES::KILL_ENEMY, "the victim is not the sender's avatar");
    hooks.KillPlayer(*me, *victim, *shooter);
}

bool NetworkManagerGame::ownedBy(int viewId, std::int32_t sender) const {
    auto* view = session_ ? session_->view(viewId) : nullptr;
    return view && view->ownerActor() == sender;
}

void NetworkManagerGame::onOpenSecretDoor(const realtime::ValueArray&, std::int32_t) {
    if (const auto& fn = client().state().get<MatchHooks>().OpenSecret) fn();
}

void NetworkManagerGame::onSetRole(const realtime::ValueArray& p, std::int32_t sender) {
    if (!fromHost(sender, protocol::BYTES::SET_ROLE)) return;
    const int viewId = intAt(p, 0);
    const int role = intAt(p, 1);
    if (!protocol::isValidPlayerValue(protocol::PlayerKeys::MyRole, role)) {
        ++counters_.malformed;
        client().log().warning("Dropped a role event with the role " + std::to_string(role));
        return;
    }
    auto* view = session_ ? session_->view(viewId) : nullptr;
    if (!view || !view->isMine() || view->isSceneObject()) return;  // another player's role
    if (auto* myRole = MyRole::of(client())) myRole->GetRole(role, viewId);
}

void NetworkManagerGame::onCloseDoor(const realtime::ValueArray& p, std::int32_t) {
    if (const auto& fn = client().state().get<MatchHooks>().CloseDoor) fn(intAt(p, 0));
}

void NetworkManagerGame::onTaskComplete(const realtime::ValueArray&, std::int32_t) {
    if (const auto& fn = client().state().get<MatchHooks>().AddFill) fn(true);
}

void NetworkManagerGame::onTpEnemy(const realtime::ValueArray& p, std::int32_t) {
    auto* avatar = objectOf(intAt(p, 0));
    const auto& fn = client().state().get<MatchHooks>().publishAnimTP01;
    if (avatar && fn) fn(*avatar, boolAt(p, 1), intAt(p, 2), intAt(p, 3));
}

void NetworkManagerGame::onHackElectricity(const realtime::ValueArray&, std::int32_t) {
    callFlag(client().state().get<MatchHooks>().HackElectricity);
}
void NetworkManagerGame::onFixElectricity(const realtime::ValueArray&, std::int32_t) {
    callFlag(client().state().get<MatchHooks>().FixElectricity);
}
void NetworkManagerGame::onHackTp(const realtime::ValueArray&, std::int32_t) {
    callFlag(client().state().get<MatchHooks>().HackTP);
}
void NetworkManagerGame::onFixTp(const realtime::ValueArray&, std::int32_t) {
    callFlag(client().state().get<MatchHooks>().FixTP);
}

void NetworkManagerGame::onTpDead(const realtime::ValueArray&, std::int32_t sender) {
    // A loss is the host's decision.
    if (!fromHost(sender, protocol::BYTES::TP_DEAD)) return;
    if (const auto& fn = client().state().get<MatchHooks>().LOSE_ROUND) fn();
}

void NetworkManagerGame::scannerNotice(const realtime::ValueArray& p, const std::string& verdict) {
    const int number = intAt(p, 0);
    const auto* player = session_ ? session_->network().player(number) : nullptr;
    if (!player) {
        refuse(protocol::BYTES::IS_DES,
               "the scanned player " + std::to_string(number) + " is not in the room");
        return;
    }
    // Shown in Spanish whatever the language: the scanner's verdict reads the same for everybody.
    const std::string text =
        player->nickname + " ha sido declarado como <<color=" + verdict + "</color>> por el escaner";
    if (const auto& fn = client().state().get<MatchHooks>().CallNotification) fn(text, number);
}

void NetworkManagerGame::onIsDes(const realtime::ValueArray& p, std::int32_t) {
    scannerNotice(p, "red>desertor");
}
void NetworkManagerGame::onIsIno(const realtime::ValueArray& p, std::int32_t) {
    scannerNotice(p, "green>inocente");
}

void NetworkManagerGame::onSospecha(const realtime::ValueArray& p, std::int32_t) {
    if (const auto& fn = client().state().get<MatchHooks>().SospechaDeclarada)
        fn(intAt(p, 0), intAt(p, 1), intAt(p, 2));
}

void NetworkManagerGame::onReload(const realtime::ValueArray&, std::int32_t) {
    followHostSceneLoads(true);
}

}  // namespace jelly::core
