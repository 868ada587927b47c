#include "bots/cable_solver.h"

#include <cmath>
#include <string_view>

#include "bots/screen_reading.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {

using T = tasks::TaskNames;
// The cable screen's pieces and the labels under them that show where each socket wants its piece.
constexpr int kCableCount = 4;
constexpr std::string_view kCableGoalPrefix = "Goal";

// Where a piece turned by this angle points, as the labels under the sockets show directions.
std::string pointing(float degrees) {
    static constexpr const char* kArrows[4] = {"\u2192", "\u2191", "\u2190", "\u2193"};
    const float a = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return kArrows[static_cast<int>(std::lround(a / 90.0f)) % 4];
}

}  // namespace

std::optional<std::string> CableSolver::next(const engine::GameObject& root) {
    bool any = false;
    for (int i = 1; i <= kCableCount; ++i) {
        const std::string name = std::string(T::cablePrefix) + std::to_string(i);
        const auto* cable = ScreenReading::part(root, name);
        if (!cable) continue;
        any = true;
        const std::string goal =
            ScreenReading::text(ScreenReading::part(root, std::string(kCableGoalPrefix) + std::to_string(i)));
        if (!goal.empty() && pointing(cable->rotationZ()) != goal) return name;
    }
    if (!any) return std::nullopt;
    return std::string();
}

}  // namespace jelly::bots
