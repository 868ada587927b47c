#pragma once

#include <cstdint>
#include <optional>

namespace jelly::engine {
class Client;
class GameObject;
}  // namespace jelly::engine

namespace jelly::session {
class NetworkView;
}

namespace jelly::core {

// Which avatar is whose on this client's network, for every subsystem that asks; every call works without a
// room (tests of one client, the scene preview) and then answers as a lone player would.
class AvatarDirectory {
  public:
    // The avatar's network identity, or nullptr.
    static session::NetworkView* viewOf(const engine::GameObject& avatar);
    // The avatar's network object id; 0 when it has none.
    static std::int32_t viewIdOf(const engine::GameObject& avatar);
    // True when this client owns the avatar (a lone avatar is its client's own).
    static bool isMine(const engine::GameObject& avatar);
    // The avatar of a network object id on this client; nullptr when unknown or going.
    static engine::GameObject* avatarById(engine::Client& client, std::int32_t viewId);
    // The actor who created the avatar; 0 without a room.
    static std::int32_t playerOf(const engine::GameObject& avatar);
    // The role of the avatar's player as this client knows it (core::knownRole); nothing while this client
    // has not been told, which callers must read as "not a deserter as far as we know".
    static std::optional<std::int32_t> roleOf(engine::Client& client, const engine::GameObject& avatar);
    // The colour number of the avatar's player ("MyColor"); nothing while unknown.
    static std::optional<std::int32_t> colourOf(engine::Client& client, const engine::GameObject& avatar);
    // The avatar `actor` created (the one that knows whether its player lives), found from the network's
    // objects rather than from the player's own "ViewID" so that no player can name another's; nullptr
    // when it has none.
    static engine::GameObject* avatarOfPlayer(engine::Client& client, std::int32_t actor);
    // Whether that avatar's player is alive on this client; nothing when it has no avatar.
    static std::optional<bool> playerAlive(engine::Client& client, std::int32_t actor);
    // The local player's "ViewID"; nothing while it has none.
    static std::optional<std::int32_t> localViewId(engine::Client& client);
};

}  // namespace jelly::core
