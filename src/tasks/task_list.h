#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::tasks {

// The list in a screen corner of the local player's drawn tasks, each with its steps done, so a new player
// knows what to look for. It reads what the player's own screen already shows: the drawn tasks and which of
// their stations are still lit.
class TaskList : public engine::Component {
  public:
    void start() override;

    // The list's text as it stands now: a heading and one line per drawn task; empty when none are drawn.
    static std::string compose(engine::Scene& scene, bool spanish);

    // The text that shows the list, and the panel behind it (hidden while the list is empty).
    engine::ObjectId label = 0;
    engine::ObjectId panel = 0;
    // Canvas pixels per line of the list, and around it inside the panel (the panel hangs from its top).
    float lineHeight = 26;
    float margin = 12;

  private:
    engine::Routine refresh();
};

}  // namespace jelly::tasks
