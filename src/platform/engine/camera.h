#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/theme.h"

namespace jelly::engine {

// The world camera: it looks at its object's position; the orthographic size is half the view height in world
// units.
class Camera : public Component {
  public:
    explicit Camera(float size = 7.25f) : orthographicSize(size) {}
    float orthographicSize;
    Color background = Theme::night;
};

}  // namespace jelly::engine
