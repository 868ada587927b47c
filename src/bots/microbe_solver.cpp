#include "bots/microbe_solver.h"

#include <string>
#include <vector>

#include "bots/bot_tunables.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "tasks/minigames/microbe.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {
// The microbes the screen shows: named as microbes and still to be seen.
void shownMicrobes(const engine::GameObject& o, std::vector<std::string>& out) {
    for (auto* child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        if (child->name().starts_with(tasks::TaskNames::microbePrefix)) {
            // A tapped microbe vanishes at once, though it stays a moment before it is removed.
            auto* image = child->getComponent<engine::Image>();
            if (image && image->color.a > 0 && child->getComponent<engine::Button>())
                out.push_back(child->name());
        }
        shownMicrobes(*child, out);
    }
}

bool anyMicrobe(const engine::GameObject& o) {
    for (auto* child : o.children())
        if (child->name().starts_with(tasks::TaskNames::microbePrefix) || anyMicrobe(*child)) return true;
    return false;
}
}  // namespace

bool MicrobeSolver::step(const BotView& view, BotContext& c, engine::GameObject& root) {
    if (!anyMicrobe(root)) return false;
    // A different root object counts as a newly opened screen and gets its own reading pause
    // before the first tap.
    if (root.id() != task_) {
        task_ = root.id();
        nextAt_ = view.time + BotTunables::readSeconds + c.random.range(0.0f, 0.3f);
    }
    if (view.time < nextAt_) return true;
    std::vector<std::string> shown;
    shownMicrobes(root, shown);
    // The wait is not renewed here, so the next look searches again, and the random index below
    // never meets an empty list.
    if (shown.empty()) return true;
    c.controls.press(shown[static_cast<size_t>(c.random.range(0, static_cast<int>(shown.size())))]);
    // A tap at 10.0 puts the next one between 10.25 and 10.55.
    nextAt_ = view.time + c.random.range(tapMin, tapMax);
    return true;
}

}  // namespace jelly::bots
