#pragma once

#include "platform/engine/component.h"

namespace jelly::tasks {

class CableTaskMaster;

// One cable piece: starts at a random quarter turn and turns a quarter on every tap; its image turns with it.
class CableTask : public engine::Component {
  public:
    CableTask(int id, CableTaskMaster& master) : IDCable(id), cableTaskMaster(&master) {}

    void start() override;
    // Bound to the cable's button: the next orientation, reached by a short turn.
    void ChangeRotation();

    int IDCable;
    int Rotation = 1;
    CableTaskMaster* cableTaskMaster;

  private:
    engine::Routine turn();
};

}  // namespace jelly::tasks
