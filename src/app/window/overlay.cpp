#include "app/window/overlay.h"

#include <cstdio>

namespace jelly::window {

namespace {
// Half a second: the number settles soon after the box opens and still reads steadily.
constexpr std::uint64_t kWindowMs = 500;
}  // namespace

void Overlay::countFrame(std::uint64_t nowMs) {
    if (!started_) {
        started_ = true;
        windowStart_ = nowMs;
        return;
    }
    ++framesInWindow_;
    std::uint64_t elapsed = nowMs - windowStart_;
    if (elapsed >= kWindowMs) {
        fps_ = framesInWindow_ * 1000.0 / static_cast<double>(elapsed);
        framesInWindow_ = 0;
        windowStart_ = nowMs;
    }
}

std::vector<std::string> Overlay::lines() const {
    if (!visible_) return {};
    char fps[32];
    std::snprintf(fps, sizeof fps, "fps: %.0f", fps_);
    std::vector<std::string> out{fps};
    for (const auto& [label, value] : lines_) out.push_back(label + ": " + (value ? value() : std::string{}));
    return out;
}

}  // namespace jelly::window
