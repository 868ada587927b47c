#include "avatar/step_total_listener.h"

#include "avatar/character_movement.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/subscription.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"

namespace jelly::avatar {

namespace {

struct StepTotalSubscription {
    core::Subscription subscription;
};

}  // namespace

void StepTotalListener::install(engine::Client& client) {
    client.state().get<StepTotalSubscription>().subscription =
        core::MatchEventHub::of<core::StepTotalAnnounced>(client).subscribe(
            [&client](const core::StepTotalAnnounced& e) {
                auto* session = session::GameSession::of(client);
                if (!session) return;
                for (const auto& [id, object] : session->network().objects()) {
                    if (protocol::isSceneViewId(id) || object.creator != e.actor) continue;
                    if (auto* other = session->view(id))
                        if (auto* movement = other->gameObject().getComponent<CharacterMovement>())
                            movement->tasks = e.total;
                }
            });
}

}  // namespace jelly::avatar
