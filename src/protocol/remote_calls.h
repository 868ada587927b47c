#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "protocol/authority.h"
#include "protocol/view_ids.h"

namespace jelly::protocol {

// Where a remote call goes: everyone, everyone and kept for late joiners, or the host only.
enum class CallDelivery { All, AllBuffered, Host };

// A remote call by method name on one networked object; `viewId` 0 means an object without a fixed id (an
// avatar, the player list).
struct RemoteCallInfo {
    std::string_view name;
    int viewId;
    CallDelivery delivery;
    // Who may make it; for SenderIsPlayer and SenderOwnsAvatar, which argument names the player or avatar.
    Authority authority = Authority::Anyone;
    std::size_t playerAt = 0;
};

// Every remote call of the match and the lobby, named as they travel.
constexpr std::array<RemoteCallInfo, 12> kRemoteCalls = {{
    // A line names its writer first; the lines of the dead go to the dead players' clients alone.
    {"SendChat", ViewIds::Chat, CallDelivery::All, Authority::SenderIsPlayer, 0},
    // A client announces only its own step total.
    {"receive_tasks", ViewIds::ProgressBar, CallDelivery::AllBuffered, Authority::SenderIsPlayer, 1},
    {"_CompleteTaskProgress", ViewIds::ProgressBar, CallDelivery::AllBuffered},
    // Only the host decides the end of a round.
    {"WinByProgressBar", ViewIds::ProgressBar, CallDelivery::All, Authority::HostOnly},
    {"LoseByProgressBar", ViewIds::ProgressBar, CallDelivery::All, Authority::HostOnly},
    {"WatchingCam", ViewIds::ProgressBar, CallDelivery::All},
    // A vote is cast by the owner of the voter's avatar; the vote's close and verdict are the host's.
    {"publishMyVote", ViewIds::VotingScreen, CallDelivery::AllBuffered, Authority::SenderOwnsAvatar, 0},
    {"callVotationPublish", ViewIds::VotingScreen, CallDelivery::AllBuffered, Authority::HostOnly},
    {"callNoVotes", ViewIds::VotingScreen, CallDelivery::AllBuffered, Authority::HostOnly},
    {"callCamToPlayer", ViewIds::VotingScreen, CallDelivery::AllBuffered, Authority::HostOnly},
    {"showTpStart", 0, CallDelivery::All},
    // A ready flag names its sender, who must be the one the service stamped.
    {"RPC_ChangeReadyState", ViewIds::PlayerList, CallDelivery::Host, Authority::SenderIsPlayer, 0},
}};

// The table entry of a call name; nullptr for names the game does not know.
constexpr const RemoteCallInfo* findRemoteCall(std::string_view name) {
    for (const auto& c : kRemoteCalls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace jelly::protocol
