#pragma once

#include <cstddef>

#include "platform/engine/math.h"

namespace jelly::content {

// Scene values of the match scene and its map: name, value and meaning in one place.
struct ContentTunables {
    // Spawn points under "Spawner" (the meeting seats use the same points).
    static constexpr std::size_t spawnCount = 12;
    // The door trap and the teleport pads need this much variety to be worth using.
    static constexpr std::size_t minTeleportGroups = 2;
    static constexpr std::size_t minDoorIds = 3;
    // Trigger area of a task station, a repair point, a pad and the emergency point (world units).
    static constexpr float stationArea = 2.0f;
    static constexpr float padArea = 1.6f;
    // The glow of a station the local player can use now (its "Active" look).
    static constexpr engine::Color activeStationColour{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr float emergencyArea = 4.0f;
    // Avatar body box and its walking speed (world units per second).
    static constexpr float avatarBox = 0.8f;
    static constexpr float avatarSpeed = 4.5f;
    // The font size of the name labels over an avatar, in canvas pixels.
    static constexpr float nameSize = 15.0f;
    // The follow camera's normal orthographic size and the darkness overlay's scale in play.
    static constexpr float cameraSize = 7.25f;
    static constexpr float darknessScale = 500.0f;
    // Depth of world layers: floors behind walls behind objects behind avatars (smaller z draws in front).
    static constexpr float floorZ = 5.0f;
    static constexpr float wallZ = 4.0f;
    static constexpr float objectZ = 1.0f;
    // The result screen: its background's clip length and the moment its event reveals the title
    // (seconds); the distance between two player slots (canvas pixels).
    static constexpr double resultRevealClip = 0.5;
    static constexpr double resultRevealAt = 0.3;
    static constexpr float resultSlotStep = 125.0f;
};

}  // namespace jelly::content
