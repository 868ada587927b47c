#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

// Keeps a map object's depth in step with its height, as the avatars do.
class HeightDepth : public engine::Component {
  public:
    void onEnable() override;
    void update() override;

    engine::ObjectId spriteItem = 0;  // kept with the object's drawing; the rule does not read it
    bool updatable = false;           // keep applying the rule every frame

  private:
    void apply();
};

}  // namespace jelly::avatar
