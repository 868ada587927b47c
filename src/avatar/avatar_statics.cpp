/*
 * Fetches the avatar values held in the given client's own state.
 */
#include "avatar/avatar_statics.h"

#include "platform/engine/client.h"

namespace jelly::avatar {

AvatarStatics& avatarStatics(engine::Client& client) {
    return client.state().get<AvatarStatics>();
}

}  // namespace jelly::avatar
