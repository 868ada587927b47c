/*
 * Reads the device's screen to choose between switching it on, waiting and closing it. On closing
 * it notes where the bot stood and when to return, so that awayFrom() can hold the bot off that
 * station until then.
 */
#include "bots/initialiser_solver.h"

#include "bots/bot_tunables.h"
#include "bots/screen_reading.h"
#include "tasks/task_names.h"

namespace jelly::bots {

using T = tasks::TaskNames;

std::optional<std::string> InitialiserSolver::next(const engine::GameObject& root, const BotView& view) {
    const auto* seconds = ScreenReading::find(root, std::string(T::initialiserSeconds));
    if (!seconds) return std::nullopt;
    if (ScreenReading::usable(root, std::string(T::initialiserPower)))
        return std::string(T::initialiserPower);
    const auto left = ScreenReading::number(ScreenReading::text(seconds));
    // Done or nearly: the device finishes on its own with the screen open.
    if (!left || *left <= BotTunables::initialiserSitOut ||
        !ScreenReading::usable(root, std::string(T::closeControl)))
        return std::string();
    if (view.self) station_ = *view.self;
    backAt_ = view.time + *left + BotTunables::initialiserReturnMargin;
    return std::string(T::closeControl);
}

bool InitialiserSolver::awayFrom(engine::Vec2 station, double now) const {
    // The stored place is where the bot stood, not the station itself, hence the wider circle of
    // four reaches; once backAt_ has passed, the station counts again.
    return station_ && now < backAt_ && engine::distance(*station_, station) < BotTunables::stationReach * 4;
}

}  // namespace jelly::bots
