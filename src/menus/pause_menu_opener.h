#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::menus {

// Opens the pause menu: the match's inside a match, the plain one elsewhere. Escape opens it and, while it is
// open, closes it again.
class PauseMenuOpener : public engine::Component {
  public:
    void update() override;
    // Creates the pause menu.
    void openPauseMenu();

    bool inMatch = false;
    std::string matchPauseTemplate;
    std::string plainPauseTemplate;
};

}  // namespace jelly::menus
