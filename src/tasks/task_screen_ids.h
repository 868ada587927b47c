#pragma once

#include "platform/engine/game_object.h"

namespace jelly::tasks {

// The tasks' own screen objects, kept per client (in its state) for whoever builds the match scene to fill.
struct TaskScreenIds {
    // The act control a station relabels while the avatar stands at it (0: the one named "Action").
    engine::ObjectId actionButton = 0;
};

}  // namespace jelly::tasks
