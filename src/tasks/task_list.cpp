#include "tasks/task_list.h"

#include <algorithm>

#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "tasks/task_names.h"
#include "tasks/task_progress_bar.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {

// Steps of a task already done: its stations whose lit look has gone out since the draw lit them all.
int stepsDone(engine::Scene& scene, const std::string& tag) {
    int done = 0;
    for (auto* station : scene.findAllWithTag(tag)) {
        auto* lit = station->findChild(std::string(TaskNames::active));
        if (lit && !lit->activeSelf()) ++done;
    }
    return done;
}

}  // namespace

void TaskList::start() {
    startRoutine("refresh", refresh());
}

std::string TaskList::compose(engine::Scene& scene, bool spanish) {
    auto* bar = TaskProgressBar::of(scene);
    if (!bar || bar->tasks.empty()) return {};
    std::string out = spanish ? "<b>TAREAS</b>" : "<b>TASKS</b>";
    for (const auto& [id, steps] : bar->tasks) {
        auto entry = bar->allTasks.find(id);
        if (entry == bar->allTasks.end()) continue;
        const std::string& name = entry->second.second;
        const int done = std::min(stepsDone(scene, name), steps);
        std::string line = name + "  " + std::to_string(done) + "/" + std::to_string(steps);
        // A finished task stays on the list, in the colour of a good outcome.
        out += "\n" + (done >= steps ? "<color=green>" + line + "</color>" : line);
    }
    return out;
}

engine::Routine TaskList::refresh() {
    for (;;) {
        const std::string text = compose(scene(), client().localization().selected() == 1);
        // The panel grows down from its top edge to fit the lines.
        const float height = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n')) * lineHeight;
        if (auto* o = label ? scene().findById(label) : nullptr) {
            if (auto* t = o->getComponent<engine::Text>()) t->text = text;
            if (auto* rect = o->getComponent<engine::RectTransform>()) rect->sizeDelta.y = height;
        }
        if (auto* o = panel ? scene().findById(panel) : nullptr) {
            if (auto* image = o->getComponent<engine::Image>()) image->setEnabled(!text.empty());
            if (auto* rect = o->getComponent<engine::RectTransform>())
                rect->sizeDelta.y = height + 2 * margin;
        }
        co_await engine::wait(TaskTunables::taskListRefresh);
    }
}

}  // namespace jelly::tasks
