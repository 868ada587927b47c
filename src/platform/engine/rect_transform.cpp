/*
 * Resolves a screen object's rectangle and draw order by walking up its parents. canvasRect()
 * recurses to the nearest ancestor that has a RectTransform and caches nothing, so a changed
 * parent shows at the next call.
 */
#include "platform/engine/rect_transform.h"

#include "platform/engine/game_object.h"

namespace jelly::engine {

Rect RectTransform::canvasRect() const {
    // Without such an ancestor, the whole canvas is the parent.
    Rect parent{0, 0, kCanvasWidth, kCanvasHeight};
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* rt = p->getComponent<RectTransform>()) {
            parent = rt->canvasRect();
            break;
        }
    }
    float ax0 = parent.x + parent.w * anchorMin.x, ay0 = parent.y + parent.h * anchorMin.y;
    float ax1 = parent.x + parent.w * anchorMax.x, ay1 = parent.y + parent.h * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    // The anchored position is where the pivot sits, measured from the anchors' own pivot point.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    // With the default fields on the full canvas, the pivot lands at (640, 360) and the corner at
    // (590, 310).
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

int RectTransform::effectiveDrawOrder() const {
    // Starts at the object itself; an order of 0 means "inherit".
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rt = o->getComponent<RectTransform>(); rt && rt->drawOrder != 0) return rt->drawOrder;
    return 0;
}

}  // namespace jelly::engine
