#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

// Draws a map object behind the registered avatar when it stands higher on the map, in front otherwise.
class AvatarRelativeOrder : public engine::Component {
  public:
    void update() override;

    engine::ObjectId spriteItem = 0;  // the object whose sprite order changes
    int sortingBehind = 0;
    int sortingInFront = 0;
};

}  // namespace jelly::avatar
