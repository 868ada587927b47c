#include "devices/scan_referee.h"

#include "core/alive_status.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "core/sabotage.h"
#include "devices/device_match_events.h"
#include "devices/scanner_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/log.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_payloads.h"
#include "protocol/payload_codec.h"
#include "protocol/view_ids.h"

namespace jelly::devices {

void ScanReferee::awake() {
    auto* session = session::GameSession::of(client());
    auto* view = session ? session->view(protocol::ViewIds::Roles) : nullptr;
    if (!view) return;  // a scene without the role object has no scans to judge
    auto& router = core::EventRouter::of(client());
    router.onCall<protocol::ScanAsked>(
        client(), *view,
        [this](const protocol::ScanAsked& c, std::int32_t sender) { asked(c.scannedActor, sender); });
    router.onCall<protocol::ScanVerdictTold>(
        client(), *view, [this](const protocol::ScanVerdictTold& c, std::int32_t) {
            core::MatchEventHub::of<ScanVerdictHeard>(client()).emit({c.scannedActor, c.deserter});
        });
}

void ScanReferee::asked(std::int32_t scanned, std::int32_t sender) {
    auto* session = session::GameSession::of(client());
    if (!session || !session->network().isReferee()) return;
    if (core::drawnRole(client(), sender) != core::Roles::Detective)
        return refuse(sender, "it does not play the detective");
    if (!senderAlive(sender)) return refuse(sender, "its player is dead");
    if (!session->network().player(scanned)) return refuse(sender, "the scanned player is not in the room");
    if (core::Sabotage::anyOn(core::GameData::statics(client())))
        return refuse(sender, "a sabotage stops every scan");
    // A scan runs its whole countdown first, so two verdicts are never closer together than that.
    const double now = client().clock().time();
    const auto last = lastVerdict_.find(sender);
    if (last != lastVerdict_.end() &&
        now - last->second < ScannerTunables::scanSeconds * ScannerTunables::tick)
        return refuse(sender, "its last scan ended too short a while ago");
    lastVerdict_[sender] = now;
    const bool deserter = core::drawnRole(client(), scanned) == core::Roles::Deserter;
    if (auto* view = session->view(protocol::ViewIds::Roles))
        core::EventRouter::of(client()).callTo(*view, {sender}, protocol::ScanVerdictTold{scanned, deserter});
    invoke("AnnounceVerdict", ScannerTunables::announceDelay,
           [this, scanned, deserter] { announce(scanned, deserter); });
}

void ScanReferee::announce(std::int32_t scanned, bool deserter) {
    auto* session = session::GameSession::of(client());
    if (!session || !session->network().inRoom()) return;
    // Told to everybody else, and run here too: this client may show the notice.
    auto& router = core::EventRouter::of(client());
    const auto here = session->network().localActor();
    if (deserter) {
        core::send(client(), protocol::ScannedDeserter{scanned});
        router.dispatch(client(), protocol::ScannedDeserter::code,
                        protocol::encodePayload(protocol::ScannedDeserter{scanned}), here);
    } else {
        core::send(client(), protocol::ScannedInnocent{scanned});
        router.dispatch(client(), protocol::ScannedInnocent::code,
                        protocol::encodePayload(protocol::ScannedInnocent{scanned}), here);
    }
}

bool ScanReferee::senderAlive(std::int32_t sender) const {
    auto* session = session::GameSession::of(client());
    if (!session) return false;
    for (const auto& [id, object] : session->network().objects()) {
        if (id < protocol::ViewIds::FirstCreated || object.creator != sender) continue;
        auto* view = session->view(id);
        auto* alive = view ? view->gameObject().getComponent<core::AliveStatus>() : nullptr;
        if (alive) return alive->isPlayerAliveNow();
    }
    return false;
}

void ScanReferee::refuse(std::int32_t sender, const std::string& why) {
    ++refused_;
    client().log().warning("Refused the scan request of player " + std::to_string(sender) + ": " + why);
}

}  // namespace jelly::devices
