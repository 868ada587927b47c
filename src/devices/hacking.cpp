#include "devices/hacking.h"

#include <functional>
#include <string>
#include <utility>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/hack_points.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/sabotage.h"
#include "devices/device_match_events.h"
#include "devices/hacking_names.h"
#include "devices/hacking_state.h"
#include "devices/hacking_tunables.h"
#include "devices/repair_pointer.h"
#include "meetings/meeting_match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/session/game_session.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "round/round_match_events.h"
#include "tasks/task_match_events.h"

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
    if (!s) return std::nullopt;
    return core::knownRole(client, s->network().localActor());
}

// Hands `use` the typed event a sabotage row names by its code (no sabotage event carries anything); false
// for a code no sabotage has. The one place the rows' codes meet the protocol's types.
template <class Use>
bool withSabotageEvent(std::uint8_t code, Use&& use) {
    switch (code) {
        case protocol::SabotageElectricity::code:
            use(protocol::SabotageElectricity{});
            return true;
        case protocol::SabotageTeleport::code:
            use(protocol::SabotageTeleport{});
            return true;
        case protocol::RepairElectricity::code:
            use(protocol::RepairElectricity{});
            return true;
        case protocol::RepairTeleport::code:
            use(protocol::RepairTeleport{});
            return true;
    }
    return false;
}

// Registers the typed event a sabotage row names by its code.
core::Subscription onSabotageEvent(core::EventRouter& router, std::uint8_t code,
                                   std::function<void(std::int32_t sender)> run) {
    core::Subscription held;
    withSabotageEvent(code, [&]<class Event>(Event) {
        held = router.on<Event>([run](const Event&, std::int32_t sender) { run(sender); });
    });
    return held;
}

}  // namespace

void Hacking::install(engine::Client& client) {
    auto& router = core::EventRouter::of(client);
    auto& held = client.state().get<HackingState>().registrations;
    held.clear();
    for (const auto& row : core::kSabotages)
        held.push_back(onSabotageEvent(
            router, row.breakCode,
            [&client, kind = row.kind](std::int32_t sender) { startSabotage(client, kind, true, sender); }));
    for (const auto& row : core::kSabotages)
        held.push_back(onSabotageEvent(router, row.fixCode, [&client, kind = row.kind](std::int32_t sender) {
            endSabotage(client, kind, true, sender);
        }));
    // A finished repair mini-game ends its sabotage here and tells the others.
    held.push_back(core::MatchEventHub::of<tasks::RepairDone>(client).subscribe(
        [&client](const tasks::RepairDone& e) { endSabotage(client, e.kind, false); }));
    // The round's end clears every sabotage on every client, and each tells the others.
    held.push_back(core::MatchEventHub::of<round::SabotagesEnded>(client).subscribe(
        [&client](const round::SabotagesEnded&) {
            for (const auto& row : core::kSabotages) endSabotage(client, row.kind, false);
        }));
    // Every meeting ends a sabotage that does not outlast it without any event; the others come back after.
    held.push_back(core::MatchEventHub::of<meetings::MeetingCalled>(client).subscribe(
        [&client](const meetings::MeetingCalled&) {
            for (const auto& row : core::kSabotages)
                if (!row.outlastsMeeting) endSabotage(client, row.kind, true);
        }));
    held.push_back(core::MatchEventHub::of<meetings::MeetingEnded>(client).subscribe(
        [&client](const meetings::MeetingEnded&) {
            for (const auto& row : core::kSabotages)
                if (row.outlastsMeeting) reapply(client, row.kind);
        }));
    // The income is paid to the players who use points, counted from the moment play starts.
    held.push_back(
        core::MatchEventHub::of<round::RoleKnown>(client).subscribe([&client](const round::RoleKnown& e) {
            if (e.actor != localActor(client)) return;
            if (e.role != core::Roles::Deserter && e.role != core::Roles::Detective) return;
            if (auto* data = statics(client).gameData) data->callAddPoints();
        }));
    statics(client).addPoints = [](engine::Client& c, std::string_view token) { rewardPoints(c, token); };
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
    core::MatchEventHub::of<core::HackPointsChanged>(client).emit({HackPoints::count(s.hackPoints)});
}

void Hacking::rewardPoints(engine::Client& client, std::string_view points) {
    setPurse(client, HackPoints::afterReward(statics(client).hackPoints, points));
    const auto text = rewardNotice(points, client.localization().selected());
    if (!text.empty()) core::MatchEventHub::of<core::NoticeRaised>(client).emit({text, -1});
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

void Hacking::announce(engine::Client& client, core::SabotageKind kind, std::int32_t by, bool active) {
    core::MatchEventHub::of<devices::SabotageChanged>(client).emit({kind, actorOr(client, by), active});
}

void Hacking::raise(engine::Client& client, std::uint8_t code) {
    if (withSabotageEvent(code, [&client](const auto& event) { core::send(client, event); })) return;
    client.log().error("No sabotage event has the code " + std::to_string(code));
}

void Hacking::showSabotage(engine::Client& client, core::SabotageKind kind) {
    const auto& row = core::Sabotage::of(kind);
    auto& scene = client.scene();
    showSpot(scene, row.repairSpot, true, false);
    // The flag is up before the pointer shows: an alarm's countdown starts there and runs while it is.
    statics(client).*row.failing = true;
    if (auto* spot = scene.findWithTag(std::string(row.repairSpot)))
        if (auto* pointer = pointerOf(client))
            pointer->show(spot->position() + engine::Vec3{0, HackingTunables::pointerLift, 0}, kind);
    if (row.hasAlarm()) siren(scene, true);
}

void Hacking::startSabotage(engine::Client& client, core::SabotageKind kind, bool called, std::int32_t by) {
    if (core::Sabotage::anyOn(statics(client))) return;
    showSabotage(client, kind);
    announce(client, kind, by, true);
    if (!called) raise(client, core::Sabotage::of(kind).breakCode);
}

void Hacking::endSabotage(engine::Client& client, core::SabotageKind kind, bool called, std::int32_t by) {
    const auto& row = core::Sabotage::of(kind);
    showSpot(client.scene(), row.repairSpot, false, false);
    const bool was = std::exchange(statics(client).*row.failing, false);
    if (auto* pointer = pointerOf(client)) pointer->hide();
    if (row.hasAlarm()) siren(client.scene(), false);
    if (was) announce(client, kind, by, false);
    if (!called) raise(client, row.fixCode);
}

void Hacking::reapply(engine::Client& client, core::SabotageKind kind) {
    const auto& row = core::Sabotage::of(kind);
    auto& failing = statics(client).*row.failing;
    if (!failing) return;
    failing = false;
    // The same sabotage as before, not a new one: nothing new is told. Only a deserter's event would be
    // taken by the others, and theirs already have it.
    showSabotage(client, kind);
    if (localRole(client) == core::Roles::Deserter) raise(client, row.breakCode);
}

}  // namespace jelly::devices
