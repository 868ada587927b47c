#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::tasks {

// The screen of a station with nothing to play: a hint and its close control.
struct PlainStationScreen {
    engine::ObjectId root{}, window{}, hint{}, close{};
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
    // Registers the tablet, the separator and every mini-game's screen under the table's template name; the
    // plain stations (the pre-round station, and the cameras until the devices code registers their screen)
    // get the plain screen, unless a template of that name is already registered.
    static void registerAll(engine::TemplateRegistry& templates);

    // The screen of a station that has nothing to play: it is only closed, and counts no step.
    static PlainStationScreen buildPlain(engine::Scene& scene, engine::GameObject* parent, int taskId);
    // The tablet that sends a finished step.
    static TabletScreen buildTablet(engine::Scene& scene, engine::GameObject* parent);
    // One separator of the progress bar.
    static SeparatorPiece buildSeparator(engine::Scene& scene, engine::GameObject* parent);
};

// Entry point for the match's installation: the same as TaskTemplates::registerAll.
void registerTaskTemplates(engine::TemplateRegistry& templates);

}  // namespace jelly::tasks
