#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::menus {

// The pause menu's objects.
struct PauseScreen {
    engine::ObjectId root{}, language{}, leaveMatch{}, quit{}, close{};
};

// The leave confirmation's objects.
struct LeaveScreen {
    engine::ObjectId root{}, yes{}, no{};
};

// The menus' screens: the pause menu (in a match with its leave control), the leave-match confirmation, and
// the match's pause and exit controls.
class MenuScreens {
  public:
    static PauseScreen buildPause(engine::Scene& scene, engine::GameObject* parent, bool inGame);
    static LeaveScreen buildLeave(engine::Scene& scene, engine::GameObject* parent);
    static void registerTemplates(engine::TemplateRegistry& templates);
    // The match's corner controls: the pause menu's button and the three-press exit control.
    static void buildMatchControls(engine::Scene& scene);
};

}  // namespace jelly::menus
