#include "bots/mini_game_solver.h"

#include <vector>

#include "bots/bot_tunables.h"
#include "bots/mini_game_solvers.h"
#include "core/mini_game.h"
#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {

using T = tasks::TaskNames;
// The usable controls under the screen's root, in creation order, without the close control.
void collectControls(const engine::GameObject& o, std::vector<std::string>& out) {
    for (auto* child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        auto* b = child->getComponent<engine::Button>();
        if (b && b->interactable && child->name() != T::closeControl) out.push_back(child->name());
        collectControls(*child, out);
    }
}

}  // namespace

MiniGameSolver::MiniGameSolver() {
    for (const auto& game : core::kMiniGames)
        if (auto solver = MiniGameSolvers::make(game.id)) solvers_.push_back(std::move(solver));
}

bool MiniGameSolver::awayFrom(engine::Vec2 station, double now) const {
    for (const auto& s : solvers_)
        if (s->awayFrom(station, now)) return true;
    return false;
}

bool MiniGameSolver::solve(ScreenSolver::Pace pace, const BotView& view, BotContext& c,
                           engine::GameObject& root) {
    for (const auto& s : solvers_)
        if (s->pace() == pace && s->step(view, c, root)) return true;
    return false;
}

bool MiniGameSolver::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    using Pace = ScreenSolver::Pace;
    // The tablet sends the result once confirmed and then hides itself; its close control would throw it
    // away.
    if (c.controls.press(std::string(T::tabletConfirm))) return true;
    if (scene.anyWithTag(std::string(T::tabletTag))) return true;
    if (!view.openTask) {
        task_ = 0;
        for (const auto& s : solvers_) s->reset(c);
        return false;
    }
    if (view.openTask != task_) {
        task_ = view.openTask;
        openedAt_ = view.time;
        nextPressAt_ = view.time + BotTunables::readSeconds;
        turn_ = 0;
    }
    if (view.time - openedAt_ >= BotTunables::giveUpSeconds) {
        c.controls.press(std::string(T::closeControl));
        return true;
    }
    if (auto* open = scene.findById(task_)) {
        // The repair screens are played with the finger at every look once read; the hands with timing of
        // their own at every look.
        if (view.time >= openedAt_ + BotTunables::readSeconds && solve(Pace::afterReading, view, c, *open))
            return true;
        if (solve(Pace::everyLook, view, c, *open)) return true;
    }
    if (view.time < nextPressAt_) return true;
    nextPressAt_ = view.time + BotTunables::pressInterval;
    auto* root = scene.findById(task_);
    if (!root) return true;
    if (solve(Pace::pressPace, view, c, *root)) return true;
    std::vector<std::string> controls;
    collectControls(*root, controls);
    if (!controls.empty()) c.controls.press(controls[turn_++ % controls.size()]);
    return true;
}

}  // namespace jelly::bots
