#include "bots/stabiliser_solver.h"

#include "bots/bot_tunables.h"
#include "platform/engine/image.h"
#include "tasks/minigames/stabiliser_game.h"

namespace jelly::bots {

namespace {
using Master = tasks::StabiliserGame;

const engine::Image* imageUnder(const engine::GameObject& root, const std::string& name) {
    auto* o = root.findChild(name);
    return o && o->activeInHierarchy() ? o->getComponent<engine::Image>() : nullptr;
}
}  // namespace

bool StabiliserSolver::step(const BotView& view, BotContext& c, engine::GameObject& root) {
    if (!root.findChild(std::string(Master::buttonPrefix) + "1")) return false;
    // Another root id means a new panel, so the old hold is forgotten and a reading pause starts.
    if (root.id() != task_) {
        task_ = root.id();
        held_.clear();
        nextAt_ = view.time + BotTunables::readSeconds + c.random.range(0.0f, 0.3f);
    }
    if (!held_.empty()) {
        // Watching the bar fill; the finger comes off once it looks far enough.
        const auto* fill = imageUnder(root, fill_);
        // A bar that has disappeared also ends the hold, which would otherwise never finish.
        if (!fill || fill->fillAmount >= letGoAt_) {
            c.controls.letGo(held_);
            held_.clear();
            nextAt_ = view.time + c.random.range(pauseMin, pauseMax);
        }
        return true;
    }
    if (view.time < nextAt_) return true;
    for (int i = 1; i <= Master::barCount; ++i) {
        const std::string n = std::to_string(i);
        const std::string button = std::string(Master::buttonPrefix) + n;
        const auto* face = imageUnder(root, button);
        // A used button shows faded until the bars start again.
        if (!face || face->color.a < 1) continue;
        const auto* target = imageUnder(root, std::string(Master::targetPrefix) + n);
        if (!target) continue;
        // A refused hold moves on to the next bar; held_ is set only once the button is down.
        if (!c.controls.holdDown(button)) continue;
        held_ = button;
        fill_ = std::string(Master::fillPrefix) + n;
        // The margin is drawn anew for each hold: target 0.6 with a draw of 0.02 lets go at 0.62
        // or above.
        letGoAt_ = target->fillAmount + c.random.range(aimMin, aimMax);
        return true;
    }
    return true;
}

}  // namespace jelly::bots
