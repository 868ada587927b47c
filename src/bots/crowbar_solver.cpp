/*
 * Drives the pointer through a small state machine, at most one phase action per call. Reach takes
 * hold of the part, Pry rocks it while the smoke is active, Pull drags it down and Fall waits
 * before starting over. The pointer position carries over from phase to phase, and nextAt_ paces
 * the moves, so step has to be called repeatedly while the screen is open.
 */
#include "bots/crowbar_solver.h"

#include <string>

#include "bots/bot_tunables.h"
#include "bots/screen_reading.h"
#include "platform/engine/rect_transform.h"
#include "tasks/minigames/crowbar.h"

namespace jelly::bots {

namespace {
using tasks::Crowbar;

engine::Rect rectOf(const engine::GameObject& o) {
    auto* rt = o.getComponent<engine::RectTransform>();
    return rt ? rt->canvasRect() : engine::Rect{};
}
}  // namespace

bool CrowbarSolver::step(const BotView& view, BotContext& c, engine::GameObject& root) {
    auto* part = ScreenReading::part(root, Crowbar::partName);
    if (!part) return false;
    // A new root id means a newly opened screen, so the phases restart after a reading pause with
    // up to 0.3 seconds of random delay.
    if (root.id() != task_) {
        task_ = root.id();
        phase_ = Phase::Reach;
        nextAt_ = view.time + BotTunables::readSeconds + c.random.range(0.0f, 0.3f);
    }
    // Still true while waiting, because the screen is this solver's even when nothing moves.
    if (view.time < nextAt_) return true;
    const std::string partName(Crowbar::partName);
    switch (phase_) {
        case Phase::Reach: {
            // Somewhere on the part, not always its very middle.
            const auto r = rectOf(*part);
            // A part 100 wide at x 200 is gripped between 230 and 270.
            at_ = {r.x + r.w * c.random.range(0.3f, 0.7f), r.y + r.h * c.random.range(0.3f, 0.7f)};
            c.controls.pointer(at_, true);
            c.controls.press(partName);
            phase_ = Phase::Pry;
            nextAt_ = view.time + moveSeconds;
            break;
        }
        case Phase::Pry: {
            // The smoke over the joint goes once the part is loose.
            auto* smoke = ScreenReading::part(root, Crowbar::smokeName);
            if (smoke && smoke->activeInHierarchy()) {
                // The sign flips on each move, so the pointer rocks about the grip instead of
                // travelling away.
                at_.x += direction_ * c.random.range(wiggleMin, wiggleMax);
                direction_ = -direction_;
            } else {
                phase_ = Phase::Pull;
            }
            c.controls.pointer(at_, true);
            nextAt_ = view.time + moveSeconds;
            break;
        }
        case Phase::Pull: {
            auto* window = root.findChild("Window");
            const float bottom = window ? rectOf(*window).y : 0;
            at_.y -= pullStep;
            const bool out = at_.y <= bottom;
            // The move that reaches the bottom edge also lets go: with the edge at 100 and the
            // pointer at 130, it is held at 108 and released at 86.
            c.controls.pointer(at_, !out);
            if (out) {
                phase_ = Phase::Fall;
                nextAt_ = view.time + fallWait;
            } else {
                nextAt_ = view.time + moveSeconds;
            }
            break;
        }
        case Phase::Fall:
            // Still no tablet: take hold of it again from where it lies.
            phase_ = Phase::Reach;
            break;
    }
    return true;
}

}  // namespace jelly::bots
