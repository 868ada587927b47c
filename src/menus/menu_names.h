#pragma once

#include <string_view>

namespace jelly::menus {

// Names of the pause menus, the leave confirmation and their controls: what bots, tests and the window find
// them by.
struct MenuNames {
    // Templates.
    static constexpr std::string_view pauseGameTemplate = "PauseGame";
    static constexpr std::string_view pauseAllTemplate = "PauseAll";
    static constexpr std::string_view leaveTemplate = "LeaveMatchScreen";

    // Screen roots and tags.
    static constexpr std::string_view pauseMenu = "PauseMenu";
    static constexpr std::string_view pauseTag = "Pause";
    static constexpr std::string_view leaveScreen = "LeaveMatchScreen";

    // Controls.
    static constexpr std::string_view pauseButton = "PauseButton";
    static constexpr std::string_view languageDropdown = "PauseLanguage";
    static constexpr std::string_view leaveMatchButton = "PauseLeaveMatch";
    static constexpr std::string_view quitButton = "PauseQuit";
    static constexpr std::string_view closeButton = "PauseClose";
    static constexpr std::string_view yesButton = "LeaveYes";
    static constexpr std::string_view noButton = "LeaveNo";
    static constexpr std::string_view exitButton = "ExitButton";

    // Clips and the operations their end events call.
    static constexpr std::string_view hideOptions = "hide_options";
    static constexpr std::string_view closeLeave = "close_leave";
    static constexpr std::string_view onClose = "Event_OnClose";
};

}  // namespace jelly::menus
