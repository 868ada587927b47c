// The broadcast events the match manager handles itself: the round start, the roles, the scanner's
// verdicts and the reload notice. The router has checked each payload and its authority rule already.
#include <string>

#include "core/event_router.h"
#include "core/match_events.h"
#include "platform/engine/client.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "round/match_manager.h"
#include "round/role_assigner.h"
#include "round/start_sequence.h"

namespace jelly::round {

namespace {

int intAt(const realtime::ValueArray& p, size_t i) {
    return *p[i].get<std::int32_t>();
}

}  // namespace

void MatchManager::registerRoutes() {
    using B = protocol::EventCode;
    auto& router = core::EventRouter::of(client());
    routes_.clear();
    routes_.push_back(
        router.on(B::kStartMatch, [this](const realtime::ValueArray&, std::int32_t) { showStartScreen(); }));
    routes_.push_back(router.on(B::kResetStart, [this](const realtime::ValueArray&, std::int32_t) {
        if (auto* startSequence = startingComponent()) startSequence->abortStart();
    }));
    routes_.push_back(
        router.on(B::kSetRole, [this](const realtime::ValueArray& p, std::int32_t) { onSetRole(p); }));
    routes_.push_back(router.on(B::kScannedDeserter, [this](const realtime::ValueArray& p, std::int32_t) {
        scannerNotice(p, true);
    }));
    routes_.push_back(router.on(B::kScannedInnocent, [this](const realtime::ValueArray& p, std::int32_t) {
        scannerNotice(p, false);
    }));
    routes_.push_back(router.on(
        B::kReload, [this](const realtime::ValueArray&, std::int32_t) { followHostSceneLoads(true); }));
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

void MatchManager::onSetRole(const realtime::ValueArray& p) {
    const int viewId = intAt(p, 0);
    auto* view = session_ ? session_->view(viewId) : nullptr;
    if (!view || !view->isMine() || view->isSceneObject()) return;  // another player's role
    if (auto* roleAssigner = RoleAssigner::of(client())) roleAssigner->applyRole(intAt(p, 1), viewId);
}

void MatchManager::scannerNotice(const realtime::ValueArray& p, bool impostor) {
    const int number = intAt(p, 0);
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
    auto& events = core::MatchEvents::of(client());
    events.noticeRaised.emit({text, number});
    events.scanShown.emit({number, impostor});
}

}  // namespace jelly::round
