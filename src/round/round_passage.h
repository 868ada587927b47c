#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::round {

// The passage scene between two rounds: lets the scene loads settle, shows the exit control and the waiting
// text, and has the host (or whoever becomes host) load the next match for everybody.
class RoundPassage : public engine::Component {
  public:
    void start() override;

    // Bound to the exit controls: leaves the service and returns to the lobby.
    void leaveForLobby();

    // Scene values.
    engine::ObjectId exitNowButton = 0;
    engine::ObjectId waitingText = 0;
    // The object carrying the exit button.
    engine::ObjectId exitButton = 0;

  private:
    engine::Routine passage();
    engine::Routine exitRoom();
    void loadMatchForAll();

    session::GameSession* session_ = nullptr;
    bool leaving_ = false;
};

}  // namespace jelly::round
