#pragma once

#include "platform/engine/component.h"

namespace jelly::core {

// Marks a scene object of the match scene that is a networked object with a fixed id (chat, voting, bar).
class SceneViewId : public engine::Component {
  public:
    explicit SceneViewId(int id) : viewId(id) {}
    const int viewId;
};

}  // namespace jelly::core
