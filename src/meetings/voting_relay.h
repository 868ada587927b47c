#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"
#include "protocol/call_payloads.h"

namespace jelly::engine {
class Scene;
}
namespace jelly::session {
class NetworkView;
}

namespace jelly::meetings {

class VotingScreen;

// On the networked object with the fixed id 2: receives the voting screen's calls, checks them and hands them
// to the open voting screen (keeping those that come before it opens), sends this client's calls, and tells
// the screen when this client becomes the host.
class VotingRelay : public engine::Component, private realtime::RealtimeListener {
  public:
    void start() override;
    void onDestroy() override;

    // The relay of the scene, or nullptr.
    static VotingRelay* of(engine::Scene& scene);
    // One of the voting screen's calls.
    using VotingCall =
        std::variant<protocol::CastVote, protocol::RevealVotes, protocol::NoEjection, protocol::ShowEjection>;

    // Sends a call as its table row delivers it (to everybody, kept for late joiners); without a room it runs
    // here at once.
    void send(const VotingCall& call);
    // Hands the calls that came before the screen opened to it.
    void deliverPending(VotingScreen& voteScreen);

  private:
    struct Call {
        VotingCall call;
        std::int32_t sender;
    };
    template <class Message>
    void listen(session::NetworkView& view);
    void received(const VotingCall& call, std::int32_t sender);
    void apply(VotingScreen& voteScreen, const Call& call);
    void onHostSwitched(const realtime::Player& newHost) override;

    std::vector<Call> pending_;
    std::vector<core::Subscription> held_;
    bool listening_ = false;
};

}  // namespace jelly::meetings
