#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine
namespace jelly::realtime {
struct Player;
}

namespace jelly::meetings {

// What the meeting reads of the room and its avatars, in one place; every call answers as a lone player would
// when the client has no room.
struct MeetingLookup {
    static std::int32_t localActor(engine::Client& client);
    static bool isReferee(engine::Client& client);
    static const realtime::Player* player(engine::Client& client, std::int32_t actor);
    // The room's players in the room's order.
    static std::vector<const realtime::Player*> players(engine::Client& client);
    static std::string nickname(engine::Client& client, std::int32_t actor);
    static std::optional<int> intOf(engine::Client& client, std::int32_t actor, std::string_view key);
    // The avatar of a network object id; nullptr when it is unknown or going.
    static engine::GameObject* avatar(engine::Client& client, std::int32_t viewId);
    // The avatar of a player (through its "ViewID").
    static engine::GameObject* avatarOf(engine::Client& client, std::int32_t actor);
    static std::int32_t viewIdOf(const engine::GameObject& avatar);
    static std::int32_t actorOf(const engine::GameObject& avatar);
    static engine::GameObject* localAvatar(engine::Client& client);
    // True while the avatar counts alive (a dying avatar still does).
    static bool alive(const engine::GameObject& avatar);
    // Every avatar of the room, and the living ones.
    static std::vector<engine::GameObject*> avatars(engine::Client& client);
    static int livingAvatars(engine::Client& client);
    // The living avatars whose players play the deserter.
    static int livingDeserters(engine::Client& client);
    static bool spanish(engine::Client& client);
};

}  // namespace jelly::meetings
