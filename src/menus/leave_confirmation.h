#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::menus {

// The leave-match confirmation: "no" only closes it; "yes" closes it and takes the player out of the match by
// its own choice, counted in the inventory.
class LeaveConfirmation : public engine::Component {
  public:
    void onNoPressed();
    void onYesPressed();

    // The screen's clip player.
    engine::ObjectId animation = 0;

  private:
    void playClose();
};

// The confirmed leave, on an object of its own so that it outlives the confirmation screen: the departure is
// marked as chosen, the client disconnects, counts it in the inventory and loads the lobby.
class LeaveMatch : public engine::Component {
  public:
    void start() override;

    // Starts a confirmed leave in this scene (once).
    static void begin(engine::Scene& scene);

  private:
    engine::Routine leave();
};

}  // namespace jelly::menus
