#include "tasks/minigames/cable_template.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/cable_task.h"
#include "tasks/minigames/cable_task_master.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"
#include "tasks/tasks_tunables.h"

namespace jelly::tasks {

namespace {
// Where each cable's socket should point, shown under it as the hint.
constexpr const char* kHints[4] = {"\u2191", "\u2192", "\u2190", "\u2193"};
}  // namespace

engine::GameObject& CableTemplate::build(engine::Scene& s, engine::GameObject* parent) {
    auto& root = TaskScreens::miniGameRoot(s, parent, "Task_Cables", "Cables", 50);
    auto& win = TaskScreens::window(root);
    auto& master = root.addComponent<CableTaskMaster>();
    master.tablet = std::string(TaskNames::tabletTemplate);
    master.completed = std::string(TaskNames::completedSound);
    master.open = std::string(TaskNames::openSound);
    master.movedSound = std::string(TaskNames::movedSound);
    root.addComponent<engine::SoundSource>();
    TaskScreens::label(s, win, "Hint", "Turn every piece to match its socket.", 24, {680, 36}, {0, 170});
    for (int i = 1; i <= TasksTunables::cableCount; ++i) {
        const float x = -270.0f + 180.0f * static_cast<float>(i - 1);
        auto& socket =
            TaskScreens::panel(s, win, "Socket" + std::to_string(i), {150, 150}, {x, 10}, TaskScreens::inset);
        auto& button = TaskScreens::button(s, socket, std::string(TaskNames::cablePrefix) + std::to_string(i),
                                           "", {120, 120}, {0, 0}, engine::Color{0.95f, 0.7f, 0.2f, 1});
        button.gameObject().getComponent<engine::Text>()->fontSize = 64;
        auto& cable = button.gameObject().addComponent<CableTask>(i, master);
        button.addListener([&cable] { cable.ChangeRotation(); });
        TaskScreens::label(s, win, "Goal" + std::to_string(i), kHints[i - 1], 40, {150, 50}, {x, -110});
        master.CablesObject.push_back(button.gameObject().id());
    }
    auto& close = TaskScreens::button(s, win, TaskNames::closeControl, "X", {56, 56}, {338, 218},
                                      TaskScreens::closeRed);
    close.addListener([&master] { master.OnHitClose(); });
    master.close = close.gameObject().id();
    return root;
}

}  // namespace jelly::tasks
