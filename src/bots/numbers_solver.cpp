/*
 * Compares the three shown numbers with the texts on their buttons and names the first usable
 * button that differs, so repeated calls settle the panel in index order.
 */
#include "bots/numbers_solver.h"

#include "bots/screen_reading.h"
#include "tasks/task_names.h"

namespace jelly::bots {

using T = tasks::TaskNames;

std::optional<std::string> NumbersSolver::next(const engine::GameObject& root) {
    if (!ScreenReading::find(root, std::string(T::numberTipPrefix) + "1")) return std::nullopt;
    for (int i = 1; i <= 3; ++i) {
        const std::string button = std::string(T::numberPrefix) + std::to_string(i);
        const auto want = ScreenReading::number(
            ScreenReading::text(root, std::string(T::numberTipPrefix) + std::to_string(i)));
        // The parsed number is written back as text, so a tip of "07" matches a button showing
        // "7".
        if (want && ScreenReading::text(root, button) != std::to_string(*want) &&
            ScreenReading::usable(root, button))
            return button;
    }
    return std::string();
}

}  // namespace jelly::bots
