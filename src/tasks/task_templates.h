#pragma once

#include <span>
#include <string_view>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::tasks {

// The confirm mini-game screen's objects (confirm is 0 on a screen with nothing to confirm).
struct ConfirmScreen {
    engine::ObjectId root{}, window{}, hint{}, confirm{}, close{};
};
// The completion tablet's objects.
struct TabletScreen {
    engine::ObjectId root{}, body{}, buttonField{}, send{}, completedField{}, close{};
};
// One separator of the progress bar.
struct SeparatorPiece {
    engine::ObjectId root{};
};

// The task screens: the mini-games under their template names, the completion tablet and the bar's separator.
class TaskTemplates {
  public:
    // Registers the tablet, the separator and one mini-game per name; names[k] is the template of task id k
    // + 1. The tasks of the mini-game table get their own game and the other catalogue tasks the confirm
    // screen; the pre-round station, the repair points and the cameras get a plain screen with a close
    // control only, unless a template of that name is already registered (they count no step).
    static void registerAll(engine::TemplateRegistry& templates, std::span<const std::string_view> names);

    // The screen of a task that is done by confirming it (or, without the confirm control, closed only).
    static ConfirmScreen buildConfirm(engine::Scene& scene, engine::GameObject* parent, int taskId,
                                      bool withConfirm);
    // The tablet that sends a finished step.
    static TabletScreen buildTablet(engine::Scene& scene, engine::GameObject* parent);
    // One separator of the progress bar.
    static SeparatorPiece buildSeparator(engine::Scene& scene, engine::GameObject* parent);
};

// Entry point for the scene's template list: the same as TaskTemplates::registerAll.
void registerTaskTemplates(engine::TemplateRegistry& templates,
                           std::span<const std::string_view> namesByTaskId);

}  // namespace jelly::tasks
