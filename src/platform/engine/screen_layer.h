#pragma once

#include <array>
#include <cstddef>

namespace jelly::engine {

// The draw order of every screen of the game, bottom to top: a screen's root is drawn at its layer and every
// part under it at the same one, so a screen is never cut into by another. Each screen has a value of its
// own, so what draws over what never rests on which screen happened to open last; the lobby's screens and
// the match's never share a scene, but they are kept apart too.
enum class ScreenLayer : int {
    // The screens under all others, and any part that takes its screen's layer: the logo, the lobby's
    // menus, the match's HUD (role controls, waiting-room panels, task list, host's panel, mini-map).
    Base = 0,
    KillCooldown = 1,     // the seconds left on the shoot control, over the other role controls
    ProgressBar = 10,     // the crew's shared task bar, top centre
    JoinWindow = 15,      // lobby: the window where a room's code is typed
    BlackScreen = 20,     // lobby: the curtain while a room is being joined
    Loading = 25,         // lobby: the screen while the service is reached
    Voting = 27,          // meeting: the table of seats, under the chat the meeting opens beside it
    MeetingTimer = 28,    // meeting: the phase banner, the result message and SKIP, over the seats
    Chat = 30,            // the CHAT control and the chat panel it opens
    ErrorWindow = 31,     // lobby: a message the player reads and closes
    Notices = 35,         // the list of notices top right, over the chat
    Siren = 39,           // the red wash at the edges while the lights are cut, light enough to play through
    PadChooser = 40,      // the teleport pads' strip with its two arrows
    RoomInfoWindow = 41,  // waiting room: the code, the public switch and the rules
    RepairPointer = 43,   // the sabotage's warning and the arrow to its repair point
    FullMap = 44,         // the whole map, opened from MAP
    MeetingAlert = 45,    // the band that announces a body or an emergency meeting
    EmergencyPanel = 46,  // the emergency point's CALL window
    BodyFound = 47,       // the body's window: who lies there, REPORT, and the suspects
    VoteConfirmation = 48,   // meeting: the yes/no over the seats before a vote is cast
    MiniGame = 50,           // a task's mini-game, over a shade of the world
    Cameras = 51,            // the security cameras' screen, opened as a mini-game is
    StartSequence = 52,      // the round's start: the versus curtain, the countdown and the role reveal
    HackTablet = 55,         // the impostors' and the detective's tablet
    CompletionTablet = 60,   // the "done" tablet over a mini-game that has just been completed
    CustomizeWindow = 61,    // waiting room: colour, hat and head
    WrongAnswer = 70,        // the code panels' WRONG badge over their mini-game
    PauseMenu = 80,          // the pause menu: language, LEAVE MATCH, QUIT GAME
    LeaveConfirmation = 85,  // the yes/no over the pause menu before the match is left
    InventoryProblem = 90,   // the window that says the inventory file cannot be read
    ResultScreen = 100,      // the round's end: who won and why, over everything else
};

// Every layer, bottom to top, for code that walks them (the checks that keep them apart).
inline constexpr std::array kScreenLayers = {
    ScreenLayer::Base,
    ScreenLayer::KillCooldown,
    ScreenLayer::ProgressBar,
    ScreenLayer::JoinWindow,
    ScreenLayer::BlackScreen,
    ScreenLayer::Loading,
    ScreenLayer::Voting,
    ScreenLayer::MeetingTimer,
    ScreenLayer::Chat,
    ScreenLayer::ErrorWindow,
    ScreenLayer::Notices,
    ScreenLayer::Siren,
    ScreenLayer::PadChooser,
    ScreenLayer::RoomInfoWindow,
    ScreenLayer::RepairPointer,
    ScreenLayer::FullMap,
    ScreenLayer::MeetingAlert,
    ScreenLayer::EmergencyPanel,
    ScreenLayer::BodyFound,
    ScreenLayer::VoteConfirmation,
    ScreenLayer::MiniGame,
    ScreenLayer::Cameras,
    ScreenLayer::StartSequence,
    ScreenLayer::HackTablet,
    ScreenLayer::CompletionTablet,
    ScreenLayer::CustomizeWindow,
    ScreenLayer::WrongAnswer,
    ScreenLayer::PauseMenu,
    ScreenLayer::LeaveConfirmation,
    ScreenLayer::InventoryProblem,
    ScreenLayer::ResultScreen,
};

// The draw order a rectangle takes for a layer.
constexpr int drawOrderOf(ScreenLayer layer) {
    return static_cast<int>(layer);
}

// Listed bottom to top, each its own value: two screens open together never tie on the order of opening.
static_assert(
    [] {
        for (std::size_t i = 1; i < kScreenLayers.size(); ++i)
            if (drawOrderOf(kScreenLayers[i - 1]) >= drawOrderOf(kScreenLayers[i])) return false;
        return true;
    }(),
    "the screen layers are listed bottom to top with a value each");

}  // namespace jelly::engine
