#pragma once

#include <span>
#include <string_view>

namespace jelly::engine {
class TemplateRegistry;
}

namespace jelly::tasks {

// The task screens: the mini-games under their template names, the completion tablet and the bar's separator.
class TaskTemplates {
  public:
    // Registers the tablet, the separator and one mini-game per name; names[k] is the template of task id k
    // + 1. The tasks of the mini-game table get their own game and the other catalogue tasks the confirm
    // screen; the pre-round station, the repair points and the cameras get a plain screen with a close
    // control only, unless a template of that name is already registered (they count no step).
    static void registerAll(engine::TemplateRegistry& templates, std::span<const std::string_view> names);
};

// Entry point for the scene's template list: the same as TaskTemplates::registerAll.
void registerTaskTemplates(engine::TemplateRegistry& templates,
                           std::span<const std::string_view> namesByTaskId);

}  // namespace jelly::tasks
