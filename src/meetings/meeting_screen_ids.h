#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The meetings' own screen templates and objects, kept per client (in its state) for whoever builds the match
// scene to fill; an empty template keeps the meetings' default one, and 0 means the scene has no such object.
struct MeetingScreenIds {
    // The emergency point's panel and the emergency call's alert, when the scene names its own.
    std::string emergencyPanelTemplate, emergencyAlertTemplate;
    // The effect shown on every avatar as the meeting gathers them (none when empty).
    std::string gatherEffectTemplate;
    // The settings control shown while the meeting runs and hidden again when it ends.
    engine::ObjectId configButton = 0;
};

}  // namespace jelly::meetings
