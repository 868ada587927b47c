#pragma once

#include "platform/engine/game_object.h"

namespace jelly::round {

// The match scene's objects that the round itself shows, hides or stops, kept per client (in its state) and
// written by whoever builds them each time the scene is built; 0 means the scene has none.
struct RoundScreenIds {
    // The role controls the reveal shows by the role drawn: the kill button and its cooldown label, the scan
    // and use controls.
    engine::ObjectId killControl = 0, killCooldownText = 0, scanControl = 0, useControl = 0;
    // The waiting room's room-info control, removed once a role is drawn.
    engine::ObjectId roomInfoButton = 0;
    // The ambient sound the round's end stops.
    engine::ObjectId ambientAudioSource = 0;
};

}  // namespace jelly::round
