#include "bots/mini_game_solver.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "bots/bot_tunables.h"
#include "bots/clock_solver.h"
#include "bots/numbers_solver.h"
#include "bots/password_solver.h"
#include "bots/screen_reading.h"
#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {

using T = tasks::TaskNames;
// The cable screen's pieces and the labels under them that show where each socket wants its piece.
constexpr int kCableCount = 4;
constexpr std::string_view kCableGoalPrefix = "Goal";

// The usable controls under the screen's root, in creation order, without the close control.
void collectControls(const engine::GameObject& o, std::vector<std::string>& out) {
    for (auto* child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        auto* b = child->getComponent<engine::Button>();
        if (b && b->interactable && child->name() != T::closeControl) out.push_back(child->name());
        collectControls(*child, out);
    }
}

// Where a piece turned by this angle points, as the labels under the sockets show directions.
std::string pointing(float degrees) {
    static constexpr const char* kArrows[4] = {"\u2192", "\u2191", "\u2190", "\u2193"};
    const float a = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return kArrows[static_cast<int>(std::lround(a / 90.0f)) % 4];
}

// The cables: each piece shows where it points by its turn and the label under it where its socket wants
// it; the first piece that differs is turned once. Nothing when the screen has no cables; "" when all match.
std::optional<std::string> cableToTurn(const engine::GameObject& root) {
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

}  // namespace

bool MiniGameSolver::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    // The tablet sends the result once confirmed and then hides itself; its close control would throw it
    // away.
    if (c.controls.press(std::string(T::tabletConfirm))) return true;
    if (scene.anyWithTag(std::string(T::tabletTag))) return true;
    if (!view.openTask) {
        task_ = 0;
        fuse_.reset(c);
        clean_.reset(c);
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
    // The repair screens are played with the finger at every look.
    if (auto* open = view.time >= openedAt_ + BotTunables::readSeconds ? scene.findById(task_) : nullptr)
        if (fuse_.step(*open, c) || clean_.step(*open, c)) return true;
    if (auto* r = scene.findById(task_); r && crowbar_.step(view, c, *r)) return true;
    if (auto* r = scene.findById(task_); r && microbes_.step(view, c, *r)) return true;
    if (auto* r = scene.findById(task_); r && stabiliser_.step(view, c, *r)) return true;
    if (view.time < nextPressAt_) return true;
    nextPressAt_ = view.time + BotTunables::pressInterval;
    auto* root = scene.findById(task_);
    if (!root) return true;
    if (const auto cable = cableToTurn(*root)) {
        if (!cable->empty()) c.controls.press(*cable);
        return true;
    }
    // Screens with a solver of their own: the first that knows the screen says what to press, "" to wait.
    for (const auto& control : {initialiser_.next(*root, view), NumbersSolver::next(*root),
                                PasswordSolver::next(*root), ClockSolver::next(*root)})
        if (control) {
            if (!control->empty()) c.controls.press(*control);
            return true;
        }
    std::vector<std::string> controls;
    collectControls(*root, controls);
    if (!controls.empty()) c.controls.press(controls[turn_++ % controls.size()]);
    return true;
}

}  // namespace jelly::bots
