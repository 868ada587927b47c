#pragma once

#include <cstdint>

namespace jelly::protocol {

// Who receives a message.
enum class Delivery : std::uint8_t {
    // Every other member of the room.
    All,
    // Every member, and kept by the service for the ones who join later.
    AllKept,
    // The actors the sender lists with the message.
    NamedActors,
    // The room's referee alone. Until the service holds a referee of its own, the room's host plays it.
    Referee,
};

}  // namespace jelly::protocol
