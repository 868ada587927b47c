#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::engine {

// A rectangle on the screen canvas.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner, y up
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Places a screen object on the 1280x720 reference canvas, relative to its parent's rectangle.
class RectTransform : public Component {
  public:
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};
    // Draw order among screens: higher draws later (on top).
    int drawOrder = 0;

    // Stretches over the whole parent.
    void fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {};
    }
    // The rectangle on the canvas, resolved through the parents' rectangles.
    Rect canvasRect() const;
    // The draw order that applies: the nearest non-zero order up the parents (ties go by hierarchy order).
    int effectiveDrawOrder() const;
};

}  // namespace jelly::engine
