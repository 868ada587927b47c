#pragma once

#include <vector>

#include "bots/bot_context.h"
#include "bots/bot_controls.h"
#include "bots/bot_view.h"
#include "bots/customize_behaviour.h"
#include "bots/deserter_behaviour.h"
#include "bots/detective_scanner.h"
#include "bots/innocent_behaviour.h"
#include "bots/leave_behaviour.h"
#include "bots/lobby_behaviour.h"
#include "bots/meeting_behaviour.h"
#include "bots/nav_grid.h"
#include "bots/perception.h"
#include "bots/room_code_board.h"
#include "bots/waiting_room_behaviour.h"
#include "bots/walker.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::bots {

// How one bot plays.
struct BotOptions {
    // This bot creates the room; the others join it by the code on the board.
    bool creator = false;
    // The room's host starts each round once this many players are in.
    int expectedPlayers = 6;
    // The room rules the creator sets with the room info window before the first round.
    RoomRules roomSettings = {};
    // The others pick the room from the room list instead of typing its code.
    bool findInList = false;
    // The bot may open the customisation window in the waiting room and pick a free colour.
    bool customize = false;
};

// A player whose input comes from code: each step it looks at its own client's screen and feeds that
// client's input and screen controls, never anything else. Run step() between two frames of its client.
class Bot {
  public:
    // The grid and landmarks come from the map file and the board is shared by the bots of one room;
    // all three must outlive the bot.
    Bot(session::GameSession& session, const NavGrid& grid, const std::vector<engine::Vec2>& landmarks,
        RoomCodeBoard& board, BotOptions options);

    // One look and one decision when it is time for one: what the player's hands do before the next frame.
    void step();
    // What the bot saw at its latest step.
    const BotView& lastView() const { return view_; }
    // The friends said how many players are coming after all (one left, say).
    void setExpectedPlayers(int players) { context_.expectedPlayers = players; }
    int expectedPlayers() const { return context_.expectedPlayers; }
    session::GameSession& session() { return session_; }
    // Leaves the match through the pause menu's confirmation from the next step on (in the match scene).
    void leave() { leaving_ = true; }
    bool leaving() const { return leaving_; }

  private:
    void play();

    session::GameSession& session_;
    BotControls controls_;
    Walker walker_;
    BotContext context_;
    Perception perception_;
    BotView view_;
    LobbyBehaviour lobby_;
    WaitingRoomBehaviour waitingRoom_;
    CustomizeBehaviour customize_;
    LeaveBehaviour leave_;
    bool leaving_ = false;
    bool customizes_ = false;
    InnocentBehaviour innocent_;
    DeserterBehaviour deserter_;
    DetectiveScanner detective_;
    MeetingBehaviour meeting_;
    std::string scene_;
    double nextLookAt_ = 0;
};

}  // namespace jelly::bots
