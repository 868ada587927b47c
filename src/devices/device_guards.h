#pragma once

#include <cstdint>

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::devices {

// The checks the deserters' devices share: who stands at a device and whether a screen keeps it shut.
struct DeviceGuards {
    // The avatar is this client's own ("Player", owned here) and its player plays the deserter.
    static bool isLocalDeserter(engine::Client& client, const engine::GameObject& avatar);
    // The avatar's player is alive (an avatar without the kill logic counts as alive).
    static bool isAlive(const engine::GameObject& avatar);
    // No mini-game, kill screen, vote confirmation or chat is open: a device may be used.
    static bool canUse(const engine::Scene& scene);
    // The match is being played.
    static bool playing(engine::Client& client);
    // This client's actor number; 0 without a room.
    static std::int32_t localActor(engine::Client& client);
    // The action button went down or up this frame (the E key counts as the button on a keyboard).
    static bool actionDown(engine::Client& client);
    static bool actionUp(engine::Client& client);
};

}  // namespace jelly::devices
