#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::round {

// One player's slot on the result screen: draws the player's character and shows the name when it starts.
class ResultSlot : public engine::Component {
  public:
    void start() override;

    // Draws the preview character (the customisation menu's showLook); unset, the slot shows the name
    // only.
    std::function<void(int color, int hat, int head)> showLook;
    engine::ObjectId colorMenu = 0;
    engine::ObjectId nameText = 0;
    int colorSelected = 1;
    int hatIndex = 0;
    int headIndex = 99;
    std::string name;
};

}  // namespace jelly::round
