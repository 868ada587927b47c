#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::core {

// The passage scene between two rounds: lets the scene loads settle, shows the exit control and the waiting
// text, and has the host (or whoever becomes host) load the next match for everybody.
class ShowInterstitial : public engine::Component {
  public:
    void start() override;

    // Bound to the exit controls: leaves the service and returns to the lobby.
    void ExitRoom();

    // Scene values.
    engine::ObjectId ExitNowButton = 0;
    engine::ObjectId WaitingText = 0;
    // The object carrying the exit button.
    engine::ObjectId btnExit = 0;

  private:
    engine::Routine passage();
    engine::Routine exitRoom();
    void loadMatchForAll();

    session::GameSession* session_ = nullptr;
    bool leaving_ = false;
};

}  // namespace jelly::core
