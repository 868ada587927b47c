#pragma once

#include <algorithm>

#include "platform/engine/component.h"

namespace jelly::engine {

class GameObject;

// A scrolling area: its content object's children are laid out in a column and shown through the viewport.
class ScrollView : public Component {
  public:
    GameObject* content = nullptr;
    // 1 shows the top of the content, 0 the bottom.
    float verticalPosition = 1;
    float rowHeight = 60;
    void scrollTo(float v) { verticalPosition = std::clamp(v, 0.0f, 1.0f); }
};

}  // namespace jelly::engine
