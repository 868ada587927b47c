#pragma once

#include <cstdint>
#include <functional>

#include "core/roles.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

// The avatar code's process-wide values, kept per client.
struct AvatarStatics {
    // `GameData.character`: the avatar that started last (the draw-order rule compares with it).
    engine::ObjectId character = 0;
    // `FieldOfView.MyRole`: the role whose vision factor the cone uses.
    std::int32_t fovRole = core::Roles::Innocent;
    // `MatchManager.onRemoteAvatarLeft`: a remote avatar went away during a round, with its owner's
    // actor number and task count. The match manager sets it.
    std::function<void(std::int32_t actor, int tasks)> onRemoteAvatarLeft;
};

// The client's avatar values.
AvatarStatics& avatarStatics(engine::Client& client);

}  // namespace jelly::avatar
