#include "bots/fuse_solver.h"

#include <string>

#include "platform/engine/rect_transform.h"
#include "tasks/minigames/repair_names.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::bots {

namespace {

using tasks::RepairNames;

const engine::GameObject* findUnder(const engine::GameObject& o, const std::string& name) {
    for (auto* child : o.children()) {
        if (child->name() == name && !child->isBeingDestroyed()) return child;
        if (auto* found = findUnder(*child, name)) return found;
    }
    return nullptr;
}

std::optional<engine::Rect> rectOf(const engine::GameObject* o) {
    auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
    if (!rt || !o->activeInHierarchy()) return std::nullopt;
    return rt->canvasRect();
}

// A loose fuse follows the finger; once it is this far from where it hung it is out.
constexpr float kFreed = 30.0f;
// How far the finger moves each look while prying, and how long one fuse is tried before pressing again.
constexpr float kWiggle = 6.0f;
constexpr float kDrift = 2.0f;
constexpr int kTrySteps = 150;

}  // namespace

void FuseSolver::reset(BotContext& c) {
    if (held_) c.controls.pointer(start_, false);
    held_ = false;
    phase_ = Phase::Choose;
}

bool FuseSolver::step(const engine::GameObject& root, BotContext& c) {
    const std::string prefix(RepairNames::fusePrefix);
    if (!findUnder(root, prefix + "1") &&
        !findUnder(root, prefix + std::to_string(tasks::RepairTunables::fuseCount)))
        return false;
    if (phase_ == Phase::Choose) {
        // The first fuse still hanging in the box (a pulled one has fallen below the screen).
        const auto box = rectOf(&root);
        for (int k = 1; k <= tasks::RepairTunables::fuseCount; ++k) {
            const auto r = rectOf(findUnder(root, prefix + std::to_string(k)));
            if (!r || !box || r->center().y < box->y + box->h * 0.3f) continue;
            fuse_ = k;
            start_ = r->center();
            c.controls.pointer(start_, false);
            held_ = false;
            phase_ = Phase::Press;
            return true;
        }
        return true;  // all out: the box closes itself
    }
    if (phase_ == Phase::Press) {
        c.controls.pointer(start_, true);
        held_ = true;
        steps_ = 0;
        phase_ = Phase::Wiggle;
        return true;
    }
    const auto r = rectOf(findUnder(root, prefix + std::to_string(fuse_)));
    ++steps_;
    if (!r || engine::distance(r->center(), start_) > kFreed || steps_ > kTrySteps) {
        // Loose (or stuck too long): let go; a loose fuse falls out by itself.
        c.controls.pointer(r ? r->center() : start_, false);
        held_ = false;
        phase_ = Phase::Choose;
        return true;
    }
    const float side = steps_ % 2 ? kWiggle : -kWiggle;
    c.controls.pointer(start_ + engine::Vec2{side, -kDrift * static_cast<float>(steps_)}, true);
    return true;
}

}  // namespace jelly::bots
