#pragma once

#include <string_view>

namespace jelly::avatar {

// Scene values of the avatar, its vision and its camera: name, value and meaning in one place.
struct AvatarTunables {
    // The on-screen joystick that walks the avatar.
    static constexpr std::string_view joystickName = "left";
    // Depth rule z = y / depthDivisor + depthOffset: lower on the map draws in front.
    static constexpr float depthDivisor = 25.0f;
    static constexpr float depthOffset = -15.0f;
    // Footstep pitch per unit of stick deflection.
    static constexpr float footstepPitchPerSpeed = 1.55f;
    // Below this squared length a direction counts as zero (the engine's own epsilon).
    static constexpr float zeroDirectionSquared = 9.99999944e-11f;
    // The vision circle's scale per world unit of vision distance.
    static constexpr float visionCircleScalePerUnit = 0.16502f;
    // Vision during a blackout: the dimming stops once the base distance is at or below this.
    static constexpr float blackoutFloor = 5.25f;
    // One dimming or restoring step: distance change and the wait before it (seconds).
    static constexpr float electricityStep = 0.2f;
    static constexpr double electricityStepWait = 0.025;
    // Base vision distance while the voting screen is open.
    static constexpr float meetingVisionDistance = 30.0f;
    // Depth of the cone object in play and during meetings.
    static constexpr float coneDepthInPlay = -0.01f;
    static constexpr float coneDepthInMeeting = 10.0f;
    // Scale of the darkness overlay in play and during meetings.
    static constexpr float darknessScaleInPlay = 500.0f;
    static constexpr float darknessScaleInMeeting = 0.0f;
    // The follow camera's normal orthographic size, and the restore step and its period (seconds).
    static constexpr float cameraSize = 7.25f;
    static constexpr float cameraRestoreStep = 0.1f;
    static constexpr double cameraRestoreWait = 0.01;
    // Depth of parallax layers.
    static constexpr float parallaxDepth = 1.0f;
    // Remote avatars are drawn this far in the past, so that two replicated states are usually on hand
    // (replication runs at 20 per second, so 0.1 s is two updates).
    static constexpr double interpolationDelay = 0.1;
    // A replicated jump longer than this (world units) is a teleport or a gathering: shown at once.
    static constexpr float snapDistance = 3.0f;
    // The referee's pace check: a move is taken when it is no longer than the walking speed times this factor
    // times the time since the last good state (counted up to paceCreditLimit seconds), plus the walk of
    // paceLagAllowance seconds, for states that lag bunched or lost; or when it lands within landingRadius of
    // a spawn point or a pad. Put-backs are not repeated within putBackRepeat seconds.
    static constexpr float paceFactor = 1.25f;
    static constexpr double paceCreditLimit = 3.0;
    static constexpr double paceLagAllowance = 1.0;
    static constexpr float landingRadius = 1.5f;
    static constexpr double putBackRepeat = 1.0;
    // Positions travel in the put-back call in hundredths of a unit.
    static constexpr float putBackScale = 100.0f;
    // Received states kept for smoothing.
    static constexpr int replicationBuffer = 8;
    // Animation flag bits in the replicated state.
    static constexpr int walkFlag = 1;
    static constexpr int ghostWalkFlag = 2;
};

}  // namespace jelly::avatar
