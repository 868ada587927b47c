#pragma once

#include <cstdint>

namespace jelly::engine {
class Client;
}

namespace jelly::avatar {

// Who could see whom, as the referee judges it to decide who is told the sender of a deserter's action: two
// players see each other within the longer of their full vision distances (each role's factor, before any
// darkness).
class AvatarSight {
  public:
    static bool sees(engine::Client& client, std::int32_t receiver, std::int32_t actor);
    // Hands `sees` to the client's router for as long as the client lives.
    static void install(engine::Client& client);
};

}  // namespace jelly::avatar
