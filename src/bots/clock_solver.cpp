/*
 * Chooses one press per call from the first clock whose mark is found, so repeated calls step its
 * minutes to the wanted ones and then confirm.
 */
#include "bots/clock_solver.h"

#include "bots/screen_reading.h"
#include "tasks/task_names.h"

namespace jelly::bots {

using T = tasks::TaskNames;

namespace {
// The minutes of a shown "12:MM".
std::optional<int> minutes(const std::string& shown) {
    const auto colon = shown.find(':');
    return colon == std::string::npos ? std::nullopt : ScreenReading::number(shown.substr(colon + 1));
}
}  // namespace

std::optional<std::string> ClockSolver::next(const engine::GameObject& root) {
    if (!ScreenReading::find(root, std::string(T::clockTipPrefix) + "1")) return std::nullopt;
    for (int i = 1; i <= 3; ++i) {
        if (!ScreenReading::find(root, std::string(T::clockMarkPrefix) + std::to_string(i))) continue;
        const auto want =
            minutes(ScreenReading::text(root, std::string(T::clockTipPrefix) + std::to_string(i)));
        const auto set =
            minutes(ScreenReading::text(root, std::string(T::clockSetPrefix) + std::to_string(i)));
        // A time that can't be read means waiting, not a press based on a guess.
        if (!want || !set) return std::string();
        // With 12:20 wanted and 12:05 set, this adds until both read 20, then confirms. It doesn't
        // wrap: from 55 to 05 it steps down.
        if (*set < *want) return std::string(T::clockAdd);
        if (*set > *want) return std::string(T::clockMinus);
        return std::string(T::clockDone);
    }
    return std::string();
}

}  // namespace jelly::bots
