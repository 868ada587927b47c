#pragma once

#include "app/render/text_painter.h"
#include "app/render/vision.h"
#include "app/render/world_view.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::render {

// Texts that live in the world rather than on a screen (name labels over avatars): a Text on an object
// without a RectTransform is drawn at the object's position, its font size read in 1280x720 canvas pixels.
class WorldLabels {
  public:
    // Draws every such text; one that belongs to something hidden outside the vision cone stays hidden too.
    static void draw(const engine::Scene& scene, const WorldFrame& frame, const Vision& vision,
                     TextPainter& text);
    // True when the point lies inside the fan (apex first, then the rim in order).
    static bool insideCone(const std::vector<engine::Vec2>& cone, engine::Vec2 p);
};

}  // namespace jelly::render
