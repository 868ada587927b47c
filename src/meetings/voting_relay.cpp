#include "meetings/voting_relay.h"

#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_match_events.h"
#include "meetings/meeting_names.h"
#include "meetings/voting_screen.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::meetings {

VotingRelay* VotingRelay::of(engine::Scene& scene) {
    auto* o = scene.find(std::string(MeetingNames::votingRelay));
    return o ? o->getComponent<VotingRelay>() : nullptr;
}

void VotingRelay::start() {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (view) {
        listen<protocol::CastVote>(*view);
        listen<protocol::RevealVotes>(*view);
        listen<protocol::NoEjection>(*view);
        listen<protocol::ShowEjection>(*view);
    }
    // A new meeting starts with no calls left over from the last one.
    held_.push_back(core::MatchEventHub::of<meetings::MeetingCalled>(client()).subscribe(
        [this](const meetings::MeetingCalled&) { pending_.clear(); }));
    if (auto* s = session::GameSession::of(client()); s && !listening_) {
        s->network().addListener(*this);
        listening_ = true;
    }
}

void VotingRelay::onDestroy() {
    if (auto* s = session::GameSession::of(client()); s && listening_) s->network().removeListener(*this);
    listening_ = false;
    held_.clear();
}

template <class Message>
void VotingRelay::listen(session::NetworkView& view) {
    // The router has dropped and counted a call of the wrong shape; the meeting counts it as a dropped vote.
    core::EventRouter::of(client()).onCall<Message>(
        client(), view, [this](const Message& call, std::int32_t sender) { received(call, sender); },
        [this](std::int32_t) { ++MeetingCaller::counters(client()).votesDropped; });
}

void VotingRelay::send(const VotingCall& call) {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (view && view->session()) {
        std::visit([&](const auto& c) { core::EventRouter::of(client()).call(*view, c); }, call);
        return;
    }
    received(call, MeetingLookup::localActor(client()));
}

void VotingRelay::received(const VotingCall& call, std::int32_t sender) {
    auto& counters = MeetingCaller::counters(client());
    if (const auto* vote = std::get_if<protocol::CastVote>(&call)) {
        // Only a living voter votes; the router has checked that the sender owns the voter's avatar.
        auto* voter = MeetingLookup::avatar(client(), vote->voterViewId);
        if (!voter || !MeetingLookup::alive(*voter)) {
            ++counters.votesDropped;
            client().log().warning("Dropped a vote of a dead or unknown voter from player " +
                                   std::to_string(sender));
            return;
        }
    }
    Call kept{call, sender};
    if (auto* voteScreen = VotingScreen::current(scene()))
        apply(*voteScreen, kept);
    else
        pending_.push_back(std::move(kept));
}

void VotingRelay::deliverPending(VotingScreen& voteScreen) {
    auto calls = std::move(pending_);
    pending_.clear();
    for (const auto& c : calls) apply(voteScreen, c);
}

void VotingRelay::apply(VotingScreen& voteScreen, const Call& c) {
    if (const auto* vote = std::get_if<protocol::CastVote>(&c.call))
        voteScreen.publishMyVote(vote->voterViewId, vote->votedViewId, c.sender);
    else if (const auto* reveal = std::get_if<protocol::RevealVotes>(&c.call))
        voteScreen.callRevealVotes(reveal->votes);
    else if (std::holds_alternative<protocol::NoEjection>(c.call))
        voteScreen.callNoVotes();
    else if (const auto* cam = std::get_if<protocol::ShowEjection>(&c.call))
        voteScreen.callCamToPlayer(cam->ejectedViewId, cam->ejectedActor, cam->cameraViewId, cam->totalVotes,
                                   cam->firstExecute);
}

void VotingRelay::onHostSwitched(const realtime::Player& newHost) {
    if (!newHost.isLocal) return;
    if (auto* voteScreen = VotingScreen::current(scene())) voteScreen->hostTookOver();
}

}  // namespace jelly::meetings
