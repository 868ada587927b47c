#include "tasks/task_templates.h"

#include <string>

#include "core/task_catalogue.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "tasks/confirm_task.h"
#include "tasks/minigames/cable_template.h"
#include "tasks/tableta.h"
#include "tasks/tableta_events.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"
#include "tasks/tasks_tunables.h"

namespace jelly::tasks {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr int kMiniGameOrder = 50;
constexpr int kTabletOrder = 60;

std::string titleFor(int taskId) {
    for (const auto& t : core::kTaskCatalogue)
        if (t.id == taskId) return std::string(t.name);
    return "Station";
}

// The close control every mini-game has, at the window's top right.
void addClose(Scene& s, GameObject& win, TaskMiniGame& game) {
    auto& close = TaskScreens::button(s, win, TaskNames::closeControl, "X", {56, 56}, {338, 218},
                                      TaskScreens::closeRed);
    close.addListener([&game] { game.OnHitClose(); });
    game.close = close.gameObject().id();
}

GameObject& buildConfirm(Scene& s, GameObject* parent, int taskId, bool withConfirm) {
    auto& root =
        TaskScreens::miniGameRoot(s, parent, "Task_" + titleFor(taskId), titleFor(taskId), kMiniGameOrder);
    auto& win = TaskScreens::window(root);
    auto& game = root.addComponent<ConfirmTask>();
    game.tablet = std::string(TaskNames::tabletTemplate);
    game.completed = std::string(TaskNames::completedSound);
    root.addComponent<engine::SoundSource>();
    addClose(s, win, game);
    if (withConfirm) {
        TaskScreens::label(s, win, "Hint", "Check the station and confirm.", 26, {680, 40}, {0, 60});
        auto& confirm = TaskScreens::button(s, win, TaskNames::confirmControl, "CONFIRM", {300, 90}, {0, -80},
                                            TaskScreens::accent);
        confirm.addListener([&game] { game.CompleteTask(); });
        game.confirm = confirm.gameObject().id();
    } else {
        TaskScreens::label(s, win, "Hint", "Nothing to do here right now.", 26, {680, 40}, {0, 0});
    }
    return root;
}

// The tasks that have a mini-game of their own, by task id; every other catalogue task gets the confirm
// screen. A new mini-game is one row here.
struct MiniGame {
    int taskId;
    GameObject& (*build)(Scene&, GameObject*);
};
constexpr MiniGame kMiniGames[] = {
    {2, &CableTemplate::build},  // "Cables"
};

const MiniGame* miniGameFor(int taskId) {
    for (const auto& m : kMiniGames)
        if (m.taskId == taskId) return &m;
    return nullptr;
}

GameObject& buildTablet(Scene& s, GameObject* parent) {
    auto& root = s.createObject(std::string(TaskNames::tabletTag), parent);
    root.setTag(std::string(TaskNames::tabletTag));
    auto& rt = root.addComponent<engine::RectTransform>();
    rt.fill();
    rt.drawOrder = kTabletOrder;
    auto& tablet = root.addComponent<Tableta>();
    tablet.completed = std::string(TaskNames::completedSound);
    root.addComponent<engine::SoundSource>();
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip(
        {std::string(TaskNames::tabletaHide), TasksTunables::tabletHideWait, false, {}, "Hide_Complete"});
    root.addComponent<TabletaEvents>();
    tablet.animationTableta = root.id();

    auto& body = TaskScreens::panel(s, root, "TabletBody", {520, 340}, {0, 0}, TaskScreens::frame);
    TaskScreens::panel(s, body, "Screen", {480, 230}, {0, 20}, TaskScreens::inset);
    auto& buttonField = TaskScreens::panel(s, body, "ButtonField", {480, 230}, {0, 20}, TaskScreens::inset);
    TaskScreens::label(s, buttonField, "Ask", "Send the result?", 30, {440, 50}, {0, 50});
    auto& confirm = TaskScreens::button(s, buttonField, TaskNames::tabletConfirm, "SEND", {240, 80}, {0, -40},
                                        TaskScreens::accent);
    confirm.addListener([&tablet] { tablet.CompleteTask(); });
    auto& completedField =
        TaskScreens::panel(s, body, "CompletedField", {480, 230}, {0, 20}, TaskScreens::inset);
    TaskScreens::label(s, completedField, "Done", "TASK COMPLETED", 40, {440, 60}, {0, 0}).bold = true;
    completedField.setActive(false);
    auto& close = TaskScreens::button(s, body, TaskNames::tabletClose, "X", {56, 56}, {226, 136},
                                      TaskScreens::closeRed);
    close.addListener([&tablet] { tablet.OnHitClose(); });
    tablet.buttonField = buttonField.id();
    tablet.completedField = completedField.id();
    tablet.close = close.gameObject().id();
    return root;
}

GameObject& buildSeparator(Scene& s, GameObject* parent) {
    auto& o = s.createObject("Separator", parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.sizeDelta = {4, 0};
    o.addComponent<engine::Image>("panel", engine::Color{0.05f, 0.07f, 0.12f, 1});
    return o;
}

}  // namespace

void TaskTemplates::registerAll(engine::TemplateRegistry& templates,
                                std::span<const std::string_view> names) {
    templates.add(std::string(TaskNames::tabletTemplate),
                  [](Scene& s, GameObject* p) -> GameObject& { return buildTablet(s, p); });
    templates.add(std::string(TaskNames::separatorTemplate),
                  [](Scene& s, GameObject* p) -> GameObject& { return buildSeparator(s, p); });
    for (size_t k = 0; k < names.size(); ++k) {
        const int taskId = static_cast<int>(k) + 1;
        const std::string name(names[k]);
        if (const auto* game = miniGameFor(taskId)) {
            templates.add(name, game->build);
        } else if (taskId <= static_cast<int>(core::kTaskCatalogue.size())) {
            templates.add(name, [taskId](Scene& s, GameObject* p) -> GameObject& {
                return buildConfirm(s, p, taskId, true);
            });
        } else if (!templates.has(name)) {
            templates.add(name, [taskId](Scene& s, GameObject* p) -> GameObject& {
                return buildConfirm(s, p, taskId, false);
            });
        }
    }
}

void registerTaskTemplates(engine::TemplateRegistry& templates,
                           std::span<const std::string_view> namesByTaskId) {
    TaskTemplates::registerAll(templates, namesByTaskId);
}

}  // namespace jelly::tasks
