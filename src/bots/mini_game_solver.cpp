#include "bots/mini_game_solver.h"

#include <functional>
#include <vector>

#include "bots/bot_tunables.h"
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
        if (b && b->interactable && child->name() != T::closeControl && child->name() != T::confirmControl)
            out.push_back(child->name());
        collectControls(*child, out);
    }
}

}  // namespace

bool MiniGameSolver::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    for (auto tablet : {T::tabletConfirm, T::tabletClose})
        if (c.controls.press(std::string(tablet))) return true;
    if (!view.openTask) {
        task_ = 0;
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
    if (view.time < nextPressAt_) return true;
    nextPressAt_ = view.time + BotTunables::pressInterval;
    if (c.controls.press(std::string(T::confirmControl))) return true;
    std::vector<std::string> controls;
    if (auto* root = scene.findById(task_)) collectControls(*root, controls);
    if (!controls.empty()) c.controls.press(controls[turn_++ % controls.size()]);
    return true;
}

}  // namespace jelly::bots
