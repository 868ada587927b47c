#pragma once

namespace jelly::protocol {

// The fixed network object ids of the match scene's own networked objects.
struct ViewIds {
    static constexpr int Chat = 1;
    static constexpr int VotingScreen = 2;
    static constexpr int ProgressBar = 3;
    // The lobby's player list of the current room, which the ready flags are called on.
    static constexpr int PlayerList = 4;
    // The match scene's role object, through which the referee tells roles and hears scan requests.
    static constexpr int Roles = 5;
    // Ids the service gives to avatars and other created objects start here.
    static constexpr int FirstCreated = 10;
};

// True for the ids of the scene's own objects, which code walking the avatars skips.
constexpr bool isSceneViewId(int id) {
    return (id >= ViewIds::Chat && id <= ViewIds::ProgressBar) || id == ViewIds::Roles;
}

}  // namespace jelly::protocol
