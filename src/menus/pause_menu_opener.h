#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::menus {

// Opens the pause menu: the match's inside a match, the plain one elsewhere. Escape opens it and, while it is
// open, closes it again.
class PauseOpen : public engine::Component {
  public:
    void update() override;
    // Creates the pause menu.
    void OpenPause();

    bool isInGame = false;
    std::string prefabPauseGame;
    std::string prefabPauseAll;
};

}  // namespace jelly::menus
