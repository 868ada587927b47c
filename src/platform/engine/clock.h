#pragma once

#include <cstdint>

namespace jelly::engine {

// A client's own game clock: a fixed 60 frames and 50 physics steps per second of game time.
class Clock {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kPhysicsStepsPerSecond = 50;
    static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
    static constexpr double kPhysicsSeconds = 1.0 / kPhysicsStepsPerSecond;

    // Frames run so far; 0 before the first frame.
    int64_t frame() const { return frame_; }
    // Game time at the start of the current frame, in seconds.
    double time() const { return static_cast<double>(frame_) / kFramesPerSecond; }
    // Length of a frame in seconds.
    double deltaTime() const { return kFrameSeconds; }
    // Physics steps that belong to the current frame, counted from integers so that no drift builds up.
    int physicsStepsThisFrame() const {
        if (frame_ <= 0) return 0;
        return static_cast<int>(frame_ * kPhysicsStepsPerSecond / kFramesPerSecond -
                                (frame_ - 1) * kPhysicsStepsPerSecond / kFramesPerSecond);
    }
    // Starts the next frame.
    void advance() { ++frame_; }

  private:
    int64_t frame_ = 0;
};

}  // namespace jelly::engine
