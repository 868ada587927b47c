#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class CreateOrJoinRoomCanvas;
class CurrentRoomCanvas;

// The lobby's two screens: create-or-join and the current room. It hands itself to both when it starts.
class RoomsCanvases : public engine::Component {
  public:
    CreateOrJoinRoomCanvas* createOrJoinCanvas = nullptr;
    CurrentRoomCanvas* currentCanvas = nullptr;

    lobby::CreateOrJoinRoomCanvas* createOrJoinRoomCanvas() const { return createOrJoinCanvas; }
    lobby::CurrentRoomCanvas* currentRoomCanvas() const { return currentCanvas; }

    // Hands itself on once the scene has built both screens.
    void start() override;
};

}  // namespace jelly::lobby
