#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::chat {

// One drawn chat line: the parts the chat fills in when the line arrives.
class ChatLine : public engine::Component {
  public:
    // The message and the writer's nickname (texts), the dead marker, the writer's colour swatch and the
    // line's background (images).
    engine::ObjectId text = 0, textName = 0, deadMarker = 0, swatchId = 0, backgroundId = 0;
};

}  // namespace jelly::chat
