#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace jelly::render {

// One screen object placed on the canvas, with the clip of the scroll views around it.
struct ScreenItem {
    engine::GameObject* object = nullptr;
    engine::Rect rect;
    std::optional<engine::Rect> clip;
    int drawOrder = 0;
    int sequence = 0;  // position in a walk of the hierarchy, parents before children
};

// Resolves every active screen object's rectangle and the order screens are drawn in.
class ScreenLayout {
  public:
    // Items in drawing order: by draw order, then parents before children, siblings in order.
    static std::vector<ScreenItem> collect(const engine::Scene& scene);
    // The rectangle of a RectTransform inside a given parent rectangle.
    static engine::Rect place(const engine::RectTransform& rt, const engine::Rect& parent);
    // The overlap of a clip (none: everything) and a rectangle.
    static engine::Rect intersect(const std::optional<engine::Rect>& clip, const engine::Rect& r);
    // Whether the object's control can be used; nothing when it holds no control.
    static std::optional<bool> usable(const engine::GameObject& object);
    // The name of the topmost usable control under a canvas point; empty when none. Controls that cannot
    // be used let the pointer through; a raycast-target image that is no control stops it.
    static std::string hitTest(const std::vector<ScreenItem>& items, engine::Vec2 canvasPoint);
};

}  // namespace jelly::render
