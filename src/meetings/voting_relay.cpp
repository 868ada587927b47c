#include "meetings/voting_relay.h"

#include "core/event_router.h"
#include "core/match_events.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/voting_screen.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::meetings {

namespace {

constexpr const char* kCalls[] = {"publishMyVote", "callVotationPublish", "callNoVotes", "callCamToPlayer"};

bool ints(const realtime::ValueArray& a, size_t n) {
    if (a.size() != n) return false;
    for (const auto& v : a)
        if (!v.get<std::int32_t>()) return false;
    return true;
}

// The arguments each call must carry; anything else is malformed.
bool wellFormed(const std::string& method, const realtime::ValueArray& a) {
    if (method == "publishMyVote") return ints(a, 2);
    if (method == "callVotationPublish") return a.size() == 1 && a[0].get<realtime::IntMap>();
    if (method == "callNoVotes") return a.empty();
    if (method == "callCamToPlayer")
        return a.size() == 5 && a[0].get<std::int32_t>() && a[1].get<std::int32_t>() &&
               a[2].get<std::int32_t>() && a[3].get<std::int32_t>() && a[4].get<bool>();
    return false;
}

}  // namespace

VotingRelay* VotingRelay::of(engine::Scene& scene) {
    auto* o = scene.find(std::string(MeetingNames::votingRelay));
    return o ? o->getComponent<VotingRelay>() : nullptr;
}

void VotingRelay::start() {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (view)
        for (const char* name : kCalls)
            core::EventRouter::of(client()).onCall(
                client(), *view, name,
                [this, method = std::string(name)](const realtime::ValueArray& args, std::int32_t sender) {
                    received(method, args, sender);
                });
    // A new meeting starts with no calls left over from the last one.
    held_.push_back(core::MatchEvents::of(client()).meetingCalled.subscribe(
        [this](const core::MeetingCalled&) { pending_.clear(); }));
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

void VotingRelay::send(const std::string& method, const realtime::ValueArray& args) {
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (view && view->session()) {
        view->rpc(method, realtime::CallTarget::AllKept, args);
        return;
    }
    received(method, args, MeetingLookup::localActor(client()));
}

void VotingRelay::received(const std::string& method, const realtime::ValueArray& args, std::int32_t sender) {
    auto& counters = MeetingCaller::counters(client());
    if (!wellFormed(method, args)) {
        ++counters.votesDropped;
        client().log().warning("Dropped the call " + method + " with malformed arguments from player " +
                               std::to_string(sender));
        return;
    }
    if (method == "publishMyVote") {
        // Only a living voter votes; the router has checked that the sender owns the voter's avatar.
        auto* voter = MeetingLookup::avatar(client(), *args[0].get<std::int32_t>());
        if (!voter || !MeetingLookup::alive(*voter)) {
            ++counters.votesDropped;
            client().log().warning("Dropped a vote of a dead or unknown voter from player " +
                                   std::to_string(sender));
            return;
        }
    }
    Call call{method, args, sender};
    if (auto* voteScreen = VotingScreen::current(scene()))
        apply(*voteScreen, call);
    else
        pending_.push_back(std::move(call));
}

void VotingRelay::deliverPending(VotingScreen& voteScreen) {
    auto calls = std::move(pending_);
    pending_.clear();
    for (const auto& c : calls) apply(voteScreen, c);
}

void VotingRelay::apply(VotingScreen& voteScreen, const Call& c) {
    const auto& a = c.args;
    if (c.method == "publishMyVote")
        voteScreen.publishMyVote(*a[0].get<std::int32_t>(), *a[1].get<std::int32_t>(), c.sender);
    else if (c.method == "callVotationPublish")
        voteScreen.callRevealVotes(*a[0].get<realtime::IntMap>());
    else if (c.method == "callNoVotes")
        voteScreen.callNoVotes();
    else if (c.method == "callCamToPlayer")
        voteScreen.callCamToPlayer(*a[0].get<std::int32_t>(), *a[1].get<std::int32_t>(),
                                   *a[2].get<std::int32_t>(), *a[3].get<std::int32_t>(), *a[4].get<bool>());
}

void VotingRelay::onHostSwitched(const realtime::Player& newHost) {
    if (!newHost.isLocal) return;
    if (auto* voteScreen = VotingScreen::current(scene())) voteScreen->hostTookOver();
}

}  // namespace jelly::meetings
