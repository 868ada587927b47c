#pragma once

#include <cstdint>

#include "protocol/event_payloads.h"

namespace jelly::engine {
class Client;
}

namespace jelly::devices {

// The device broadcasts as a receiver takes them. The router has checked each one against the event table
// and the sender's rights (a deserter, travelling on its own avatar) before these run.
class DeviceEvents {
  public:
    // Registers kDeserterTravel, kOpenSecretDoor and kCloseDoor with the client's router, for as long as the
    // client lives.
    static void install(engine::Client& client);
    // kDeserterTravel [traveller's avatar id, leaving, group, pad]: the pad of this client runs the sequence.
    static void onTeleport(engine::Client& client, const protocol::DeserterTravel& travel,
                           std::int32_t sender);
    // kOpenSecretDoor [0]: the registered secret door opens.
    static void onOpenSecret(engine::Client& client, std::int32_t sender);
    // kCloseDoor [door id]: every door of that id shuts; a receiver never sends it on.
    static void onCloseDoor(engine::Client& client, std::int32_t doorId, std::int32_t sender);
};

}  // namespace jelly::devices
