#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::menus {

// The pause menu: the language selector, closing, leaving the match and quitting.
class PauseMenu : public engine::Component {
  public:
    void awake() override;
    // Sets the selector to the stored language.
    void start() override;

    // Stores the language and shows it at once (1 English, 0 Spanish).
    void changeLanguage(int languageID);
    // Plays the closing clip; its end removes the menu.
    void closeMenu();
    void onCloseClipEnded();
    // Opens the leave-match confirmation.
    void openLeaveConfirmation();

    // The menu's clip player (on the menu's root), the confirmation's template and the selector.
    engine::ObjectId menuClips = 0;
    std::string leaveConfirmationTemplate;
    engine::ObjectId dropdown = 0;
};

}  // namespace jelly::menus
