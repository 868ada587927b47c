#include "bots/clean_solver.h"

#include <string>
#include <vector>

#include "platform/engine/clip_player.h"
#include "platform/engine/rect_transform.h"
#include "tasks/minigames/repair_names.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::bots {

namespace {

// Beside the lens, where the finger comes from onto each spot.
constexpr engine::Vec2 kAside{40, 40};

void collect(const engine::GameObject& o, const std::string& prefix,
             std::vector<const engine::GameObject*>& out) {
    for (auto* child : o.children()) {
        if (child->isBeingDestroyed() || !child->activeInHierarchy()) continue;
        if (child->name().rfind(prefix, 0) == 0) out.push_back(child);
        collect(*child, prefix, out);
    }
}

}  // namespace

void CleanSolver::reset(BotContext& c) {
    if (held_) c.controls.pointer(kAside, false);
    held_ = false;
    step_ = 0;
}

bool CleanSolver::step(const engine::GameObject& root, BotContext& c) {
    std::vector<const engine::GameObject*> spots;
    collect(root, std::string(tasks::RepairNames::dirtPrefix), spots);
    if (spots.empty()) {
        // Nothing left (or not this screen): a panel wiped clean closes itself.
        if (!held_) return false;
        c.controls.pointer(kAside, false);
        held_ = false;
        return true;
    }
    // Every other look the finger is beside the lens, so it comes onto the next spot anew.
    ++step_;
    held_ = true;
    if (step_ % 2) {
        c.controls.pointer(kAside, true);
        return true;
    }
    // The next spot that is not being wiped already.
    for (const auto* spot : spots) {
        auto* clips = spot->getComponent<engine::ClipPlayer>();
        if (clips && clips->isPlaying()) continue;
        if (auto* rt = spot->getComponent<engine::RectTransform>())
            c.controls.pointer(rt->canvasRect().center(), true);
        return true;
    }
    return true;
}

}  // namespace jelly::bots
