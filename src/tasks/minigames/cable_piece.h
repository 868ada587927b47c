#pragma once

#include "platform/engine/component.h"

namespace jelly::tasks {

class CableGame;

// One cable piece: starts at a random quarter turn and turns a quarter on every tap; its image turns with it.
class CablePiece : public engine::Component {
  public:
    CablePiece(int id, CableGame& master) : cableId(id), cableGame(&master) {}

    void start() override;
    // Bound to the cable's button: the next orientation, reached by a short turn.
    void turnToNext();

    int cableId;
    int orientation = 1;
    CableGame* cableGame;

  private:
    engine::Routine turn();
};

}  // namespace jelly::tasks
