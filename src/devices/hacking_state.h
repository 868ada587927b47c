#pragma once

#include <vector>

#include "core/subscription.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// The hacking's part of one client's state: the match's repair pointer and the registrations that live as
// long as the client.
struct HackingState {
    // The repair pointer of the current match scene (0 while there is none).
    engine::ObjectId repairPointer = 0;
    std::vector<core::Subscription> registrations;
};

}  // namespace jelly::devices
