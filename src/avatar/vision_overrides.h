#pragma once

namespace jelly::engine {
class Scene;
}

namespace jelly::avatar {

// What meetings do to the vision: the voting screen lifts the darkness, the meeting's end brings it back.
class VisionOverrides {
  public:
    // The voting screen opened: distance 30, cone pushed behind everything, darkness shrunk away.
    static void meetingStarted(engine::Scene& scene);
    // The meeting ended: normal distance; a living local player gets the cone and the darkness back.
    static void meetingEnded(engine::Scene& scene, bool localAlive);
};

}  // namespace jelly::avatar
