#pragma once

#include <cstdint>

#include "core/sabotage_kind.h"

namespace jelly::devices {

// The devices' match events, fetched by type from core's MatchEventHub.

// A traveller vanished from a pad (leaving false) or appeared on one (leaving true), as this client ran the
// sequence.
struct Teleported {
    std::int32_t actor;
    bool leaving;
};
// A door-trap door of that id closed on this client, closed by whom.
struct DoorClosed {
    int id;
    std::int32_t by;
};
// The secret door opened on this client, opened by whom.
struct SecretDoorOpened {
    std::int32_t by;
};
// A sabotage started or was repaired on this client: which one, and by whom.
struct SabotageChanged {
    core::SabotageKind kind;
    std::int32_t by;
    bool active;
};

// The referee's verdict on a scan this client's detective asked for.
struct ScanVerdictHeard {
    std::int32_t scannedActor;
    bool deserter;
};

}  // namespace jelly::devices
