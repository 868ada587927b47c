#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace jelly::kills {

// The kill's own screen objects, kept per client (in its state) and written each time the match scene's
// controls are built; read only while the scene's match state exists.
struct KillScreenIds {
    // The kill control whose usability follows the cooldown.
    engine::ObjectId cooldownButton = 0;
    // The body left by a kill, when the scene names its own template (empty: the kill's default body).
    std::string bodyTemplate;
};

}  // namespace jelly::kills
