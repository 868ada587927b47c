#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

// Draws a number from 0 to 98, shows it and publishes it as the local player's "RandomNumber".
class RandomNumberPicker : public engine::Component {
  public:
    engine::ObjectId textId = 0;
    void onButtonPressed();
};

}  // namespace jelly::lobby
