#include "devices/hacking.h"

#include <utility>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/hack_points.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "devices/hacking_names.h"
#include "devices/hacking_state.h"
#include "devices/hacking_tunables.h"
#include "devices/repair_pointer.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/session/game_session.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::devices {

namespace {

using core::HackPoints;

core::GameDataStatics& statics(engine::Client& client) {
    return core::GameData::statics(client);
}

std::int32_t localActor(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s ? s->network().localActor() : -1;
}

std::int32_t actorOr(engine::Client& client, std::int32_t by) {
    return by >= 0 ? by : localActor(client);
}

RepairPointer* pointerOf(engine::Client& client) {
    const auto id = client.state().get<HackingState>().repairPointer;
    auto* o = id ? client.scene().findById(id) : nullptr;
    return o ? o->getComponent<RepairPointer>() : nullptr;
}

std::optional<int> localRole(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    const auto* me = s ? s->network().localPlayer() : nullptr;
    if (!me) return std::nullopt;
    return protocol::intProperty(*me, protocol::PlayerKeys::MyRole);
}

// A received sabotage or repair runs the operation a local press does, marked as called from elsewhere.
template <class Event>
core::Subscription routeTo(core::EventRouter& router, engine::Client& client,
                           void (*op)(engine::Client&, bool, std::int32_t)) {
    return router.on<Event>([&client, op](const Event&, std::int32_t sender) { op(client, true, sender); });
}

}  // namespace

void Hacking::install(engine::Client& client) {
    auto& router = core::EventRouter::of(client);
    auto& events = core::MatchEvents::of(client);
    auto& held = client.state().get<HackingState>().registrations;
    held.clear();
    held.push_back(routeTo<protocol::SabotageElectricity>(router, client, &Hacking::cutElectricity));
    held.push_back(routeTo<protocol::SabotageTeleport>(router, client, &Hacking::breakTeleportSystem));
    held.push_back(routeTo<protocol::RepairElectricity>(router, client, &Hacking::repairElectricity));
    held.push_back(routeTo<protocol::RepairTeleport>(router, client, &Hacking::repairTeleportSystem));
    // The round's end clears both sabotages on every client, and each tells the others.
    held.push_back(events.sabotagesEnded.subscribe([&client](const core::SabotagesEnded&) {
        repairElectricity(client, false);
        repairTeleportSystem(client, false);
    }));
    // Every meeting ends a teleport sabotage without any event; the electricity cut outlasts it.
    held.push_back(events.meetingCalled.subscribe(
        [&client](const core::MeetingCalled&) { repairTeleportSystem(client, true); }));
    held.push_back(
        events.meetingEnded.subscribe([&client](const core::MeetingEnded&) { reapplyElectricity(client); }));
    // The income is paid to the players who use points, counted from the moment play starts.
    held.push_back(events.roleKnown.subscribe([&client](const core::RoleKnown& e) {
        if (e.actor != localActor(client)) return;
        if (e.role != core::Roles::Deserter && e.role != core::Roles::Detective) return;
        if (auto* data = statics(client).gameData) data->callAddPoints();
    }));
    statics(client).addPoints = [](engine::Client& c, std::string_view token) { rewardPoints(c, token); };
    statics(client).fixElectricity = [](engine::Client& c) { repairElectricity(c, false); };
    statics(client).fixTeleport = [](engine::Client& c) { repairTeleportSystem(c, false); };
}

std::string Hacking::rewardNotice(std::string_view points, int language) {
    const bool two = points == HackPoints::Two;
    if (points != HackPoints::One && !two) return {};
    if (language == 0)
        return two ? "You have received <color=green>2 hack points</color> as a reward."
                   : "You have received <color=green>1 hack point</color> as a reward.";
    if (language == 1)
        return two ? "Has recibido <color=green>2 puntos</color> de hackeo como recompensa."
                   : "Has recibido <color=green>1 punto</color> de hackeo como recompensa.";
    return {};
}

void Hacking::setPurse(engine::Client& client, std::string purse) {
    auto& s = statics(client);
    if (s.hackPoints == purse) return;
    s.hackPoints = std::move(purse);
    core::MatchEvents::of(client).hackPointsChanged.emit({HackPoints::count(s.hackPoints)});
}

void Hacking::rewardPoints(engine::Client& client, std::string_view points) {
    setPurse(client, HackPoints::afterReward(statics(client).hackPoints, points));
    const auto text = rewardNotice(points, client.localization().selected());
    if (!text.empty()) core::MatchEvents::of(client).noticeRaised.emit({text, -1});
}

void Hacking::spendPoints(engine::Client& client, std::string_view points) {
    setPurse(client, HackPoints::afterSpending(statics(client).hackPoints, points));
}

int Hacking::pointCount(engine::Client& client) {
    return HackPoints::count(statics(client).hackPoints);
}

void Hacking::showSpot(engine::Scene& scene, std::string_view tag, bool out, bool in) {
    auto* spot = scene.findWithTag(std::string(tag));
    if (!spot) return;
    if (auto* o = spot->findChild(std::string(HackingNames::activeOut))) o->setActive(out);
    if (auto* o = spot->findChild(std::string(HackingNames::activeIn))) o->setActive(in);
}

void Hacking::siren(engine::Scene& scene, bool on) {
    auto* siren = scene.findWithTag(std::string(HackingNames::siren));
    if (!siren) return;
    if (auto* image = siren->getComponent<engine::Image>()) image->setEnabled(on);
    if (auto* clips = siren->getComponent<engine::ClipPlayer>()) {
        if (on)
            clips->play(std::string(HackingNames::sirenClip));
        else
            clips->stop();
    }
    if (auto* sound = siren->getComponent<engine::SoundSource>()) {
        if (on)
            sound->play();
        else
            sound->stop();
    }
}

void Hacking::announce(engine::Client& client, const char* kind, std::int32_t by, bool active) {
    core::MatchEvents::of(client).sabotageChanged.emit({kind, actorOr(client, by), active});
}

void Hacking::startElectricity(engine::Client& client) {
    auto& scene = client.scene();
    showSpot(scene, HackingNames::electricityRepairTag, true, false);
    if (auto* spot = scene.findWithTag(std::string(HackingNames::electricityRepairTag)))
        if (auto* pointer = pointerOf(client))
            pointer->show(spot->position() + engine::Vec3{0, HackingTunables::pointerLift, 0},
                          RepairPointer::kElectricityWarning, false);
    statics(client).electricityFailing = true;
}

void Hacking::cutElectricity(engine::Client& client, bool called, std::int32_t by) {
    auto& s = statics(client);
    if (s.electricityFailing || s.teleportFailing) return;
    startElectricity(client);
    announce(client, "electricity", by, true);
    if (!called) core::send(client, protocol::SabotageElectricity{});
}

void Hacking::breakTeleportSystem(engine::Client& client, bool called, std::int32_t by) {
    auto& s = statics(client);
    if (s.electricityFailing || s.teleportFailing) return;
    auto& scene = client.scene();
    showSpot(scene, HackingNames::teleportRepairTag, true, false);
    s.teleportFailing = true;
    if (auto* spot = scene.findWithTag(std::string(HackingNames::teleportRepairTag)))
        if (auto* pointer = pointerOf(client))
            pointer->show(spot->position() + engine::Vec3{0, HackingTunables::pointerLift, 0},
                          RepairPointer::kTeleportWarning, true);
    siren(scene, true);
    announce(client, "teleport", by, true);
    if (!called) core::send(client, protocol::SabotageTeleport{});
}

void Hacking::repairElectricity(engine::Client& client, bool called, std::int32_t by) {
    auto& s = statics(client);
    showSpot(client.scene(), HackingNames::electricityRepairTag, false, false);
    const bool was = std::exchange(s.electricityFailing, false);
    if (auto* pointer = pointerOf(client)) pointer->hide();
    if (was) announce(client, "electricity", by, false);
    if (!called) core::send(client, protocol::RepairElectricity{});
}

void Hacking::repairTeleportSystem(engine::Client& client, bool called, std::int32_t by) {
    auto& s = statics(client);
    showSpot(client.scene(), HackingNames::teleportRepairTag, false, false);
    const bool was = std::exchange(s.teleportFailing, false);
    if (auto* pointer = pointerOf(client)) pointer->hide();
    siren(client.scene(), false);
    if (was) announce(client, "teleport", by, false);
    if (!called) core::send(client, protocol::RepairTeleport{});
}

void Hacking::reapplyElectricity(engine::Client& client) {
    auto& s = statics(client);
    if (!s.electricityFailing) return;
    s.electricityFailing = false;
    // The same cut as before, not a new sabotage: nothing new is told. Only a deserter's event would be
    // taken by the others, and theirs already have the cut.
    startElectricity(client);
    if (localRole(client) == core::Roles::Deserter) core::send(client, protocol::SabotageElectricity{});
}

}  // namespace jelly::devices
