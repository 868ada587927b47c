#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "protocol/authority.h"
#include "protocol/call_payloads.h"
#include "protocol/delivery.h"
#include "protocol/route.h"
#include "protocol/view_ids.h"

namespace jelly::protocol {

// A remote call by method name on one networked object; `viewId` 0 means an object without a fixed id (an
// avatar, the player list).
struct RemoteCallInfo {
    std::string_view name;
    int viewId;
    // All, AllKept or Referee; a call whose delivery is NamedActors goes to all unless its sender lists the
    // actors.
    Delivery delivery;
    // Who may make it; for SenderIsPlayer and SenderOwnsAvatar, which argument names the player or avatar.
    Authority authority = Authority::Anyone;
    std::size_t playerAt = 0;
    // The number of arguments the call's struct carries.
    std::size_t argumentCount = 0;
    // Whether the call goes through the referee, and what the referee asks of its sender there.
    Route route = Route::Direct;
    SenderState senderState = SenderState::Any;
};

template <class Call>
constexpr RemoteCallInfo callRow(int viewId, Delivery delivery, Authority authority = Authority::Anyone,
                                 std::size_t playerAt = 0) {
    return {Call::name, viewId, delivery, authority, playerAt, std::tuple_size_v<decltype(Call::fields())>};
}

// The row sent to the referee alone, which judges it and relays it from itself (see Route).
constexpr RemoteCallInfo throughReferee(RemoteCallInfo row, SenderState state) {
    row.route = Route::ThroughReferee;
    row.senderState = state;
    return row;
}

// Every remote call of the match and the lobby, named as they travel.
inline constexpr std::array kRemoteCalls = {
    // A line names its writer first; the referee sends the lines of the dead to the dead players alone.
    throughReferee(callRow<ChatLine>(ViewIds::Chat, Delivery::NamedActors, Authority::SenderIsPlayer, 0),
                   SenderState::Any),
    // The referee draws the tasks of each player who asks: each list and its total go to its player alone,
    // the
    // room's sum to everybody.
    callRow<TaskListRequest>(ViewIds::ProgressBar, Delivery::Referee),
    callRow<TaskListDrawn>(ViewIds::ProgressBar, Delivery::NamedActors, Authority::RefereeOnly),
    callRow<StepTotal>(ViewIds::ProgressBar, Delivery::NamedActors, Authority::RefereeOnly),
    callRow<RoomStepTotal>(ViewIds::ProgressBar, Delivery::AllKept, Authority::RefereeOnly),
    // A finished station is the sender's own report to the referee, which counts the steps it accepts.
    callRow<StepReport>(ViewIds::ProgressBar, Delivery::Referee),
    callRow<StepRefused>(ViewIds::ProgressBar, Delivery::NamedActors, Authority::RefereeOnly),
    // A counted step fills everybody's bar; only its player hears that it was its own.
    callRow<StepCounted>(ViewIds::ProgressBar, Delivery::AllKept, Authority::RefereeOnly),
    callRow<StepCompleted>(ViewIds::ProgressBar, Delivery::NamedActors, Authority::RefereeOnly),
    // The end of a round is the referee's decision.
    callRow<WinByProgressBar>(ViewIds::ProgressBar, Delivery::All, Authority::RefereeOnly),
    callRow<LoseByProgressBar>(ViewIds::ProgressBar, Delivery::All, Authority::RefereeOnly),
    callRow<WatchingCameras>(ViewIds::ProgressBar, Delivery::All),
    // A vote is cast by the living owner of the voter's avatar; the vote's close and verdict are the
    // referee's.
    throughReferee(
        callRow<CastVote>(ViewIds::VotingScreen, Delivery::AllKept, Authority::SenderOwnsAvatar, 0),
        SenderState::Living),
    callRow<RevealVotes>(ViewIds::VotingScreen, Delivery::AllKept, Authority::RefereeOnly),
    callRow<NoEjection>(ViewIds::VotingScreen, Delivery::AllKept, Authority::RefereeOnly),
    callRow<ShowEjection>(ViewIds::VotingScreen, Delivery::AllKept, Authority::RefereeOnly),
    // Only the referee puts an avatar back, and only its owner is told.
    callRow<PutBack>(0, Delivery::NamedActors, Authority::RefereeOnly),
    // The referee tells each role to the clients that may know it, and the role counts to everybody; the
    // detective's client asks it for a scan's verdict (it checks the sender plays the detective) and is
    // told it alone.
    callRow<RoleTold>(ViewIds::Roles, Delivery::NamedActors, Authority::RefereeOnly),
    callRow<RoleCountsTold>(ViewIds::Roles, Delivery::All, Authority::RefereeOnly),
    callRow<ScanAsked>(ViewIds::Roles, Delivery::Referee),
    callRow<ScanVerdictTold>(ViewIds::Roles, Delivery::NamedActors, Authority::RefereeOnly),
    // The host announces an avatar's appearance on the other clients.
    callRow<AvatarAppeared>(0, Delivery::All, Authority::HostOnly),
    // A ready flag names its sender, who must be the one the service stamped; the room's host gathers them.
    callRow<ReadyChanged>(ViewIds::PlayerList, Delivery::Referee, Authority::SenderIsPlayer, 0),
};

// The table entry of a call name; nullptr for names the game does not know.
constexpr const RemoteCallInfo* findRemoteCall(std::string_view name) {
    for (const auto& c : kRemoteCalls)
        if (c.name == name) return &c;
    return nullptr;
}

// The table entry of a call's struct; a struct without a row does not compile.
template <class Call>
constexpr const RemoteCallInfo& remoteCallOf() {
    // Found by index: compilers with the sanitizers will not compare a table address with null at compile
    // time.
    constexpr std::size_t at = [] {
        std::size_t i = 0;
        while (i < kRemoteCalls.size() && kRemoteCalls[i].name != Call::name) ++i;
        return i;
    }();
    static_assert(at < kRemoteCalls.size(), "every call struct has a row in kRemoteCalls");
    return kRemoteCalls[at];
}

}  // namespace jelly::protocol
