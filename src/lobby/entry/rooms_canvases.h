#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class CreateOrJoinRoomCanvas;
class CurrentRoomCanvas;

// The lobby's two screens: create-or-join and the current room. It hands itself to both when it starts.
class RoomsCanvases : public engine::Component {
  public:
    CreateOrJoinRoomCanvas* _createOrJoinRoomCanvas = nullptr;
    CurrentRoomCanvas* _currentRoomCanvas = nullptr;

    lobby::CreateOrJoinRoomCanvas* createOrJoinRoomCanvas() const { return _createOrJoinRoomCanvas; }
    lobby::CurrentRoomCanvas* currentRoomCanvas() const { return _currentRoomCanvas; }

    // Hands itself on once the scene has built both screens.
    void start() override;
};

}  // namespace jelly::lobby
