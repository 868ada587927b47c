// The broadcast events the match manager handles itself: the round start, the scanner's
// verdicts and the reload notice. The router has checked each payload and its authority rule already.
#include <string>

#include "core/event_router.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "platform/engine/client.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "round/match_manager.h"
#include "round/role_assigner.h"
#include "round/start_sequence.h"

namespace jelly::round {

void MatchManager::registerRoutes() {
    namespace P = protocol;
    auto& router = core::EventRouter::of(client());
    routes_.clear();
    routes_.push_back(
        router.on<P::StartMatch>([this](const P::StartMatch&, std::int32_t) { showStartScreen(); }));
    routes_.push_back(router.on<P::ResetStart>([this](const P::ResetStart&, std::int32_t) {
        if (auto* startSequence = startingComponent()) startSequence->abortStart();
    }));
    routes_.push_back(router.on<P::ScannedDeserter>(
        [this](const P::ScannedDeserter& e, std::int32_t) { scannerNotice(e.scannedActor, true); }));
    routes_.push_back(router.on<P::ScannedInnocent>(
        [this](const P::ScannedInnocent& e, std::int32_t) { scannerNotice(e.scannedActor, false); }));
    routes_.push_back(
        router.on<P::Reload>([this](const P::Reload&, std::int32_t) { followHostSceneLoads(true); }));
}

void MatchManager::onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) {
    handleEvent(code, payload, senderActor);
}

void MatchManager::handleEvent(std::uint8_t code, const realtime::ValueArray& payload,
                               std::int32_t senderActor) {
    core::EventRouter::of(client()).dispatch(client(), code, payload, senderActor);
}

const core::MatchEventCounters& MatchManager::counters() const {
    return core::EventRouter::of(client()).counters();
}

void MatchManager::scannerNotice(std::int32_t scannedActor, bool impostor) {
    const int number = scannedActor;
    // The detective's own scanner shows its verdict and notice in the player's language.
    if (session_ && core::knownRole(client(), session_->network().localActor()) == core::Roles::Detective)
        return;
    const auto* player = session_ ? session_->network().player(number) : nullptr;
    if (!player) {
        const auto code =
            impostor ? protocol::EventCode::kScannedDeserter : protocol::EventCode::kScannedInnocent;
        client().log().warning("Refused event " + std::to_string(code) + ": the scanned player " +
                               std::to_string(number) + " is not in the room");
        return;
    }
    // Shown in Spanish whatever the language: the scanner's verdict reads the same for everybody.
    const std::string verdict = impostor ? "red>desertor" : "green>inocente";
    const std::string text = engine::Text::literal(player->nickname) +
                             " ha sido declarado como <<color=" + verdict + "</color>> por el escaner";
    core::MatchEventHub::of<core::NoticeRaised>(client()).emit({text, number});
    core::MatchEventHub::of<core::ScanShown>(client()).emit({number, impostor});
}

}  // namespace jelly::round
