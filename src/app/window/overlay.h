#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jelly::window {

// The F3 box: frames per second measured on the wall clock, plus whatever values the caller adds.
class Overlay {
  public:
    using Value = std::function<std::string()>;

    // Adds a line "label: value"; the value is asked for each time the box is shown.
    void addLine(std::string label, Value value) { lines_.emplace_back(std::move(label), std::move(value)); }
    void toggle() { visible_ = !visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }

    // Counts one presented frame at a wall-clock time in milliseconds.
    void countFrame(std::uint64_t nowMs);
    // Frames per second over the last half second; 0 before one has passed.
    double framesPerSecond() const { return fps_; }
    // The box's lines, or none while hidden.
    std::vector<std::string> lines() const;

  private:
    bool visible_ = false;
    std::vector<std::pair<std::string, Value>> lines_;
    std::uint64_t windowStart_ = 0;
    bool started_ = false;
    int framesInWindow_ = 0;
    double fps_ = 0;
};

}  // namespace jelly::window
