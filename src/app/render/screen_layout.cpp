/*
 * Flattens the scene's object trees into one list of placed, clipped items sorted from back to
 * front, and finds the control under a point by searching that list from its end. Rectangles pass
 * down from parent to child, except below a scroll view's content, where children become stacked
 * rows. Coordinates are canvas units with y growing upwards.
 */
#include "app/render/screen_layout.h"

#include <algorithm>

#include "platform/engine/button.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/slider.h"
#include "platform/engine/toggle.h"

namespace jelly::render {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::ScrollView;

// No clip means b is unrestricted. Rectangles that do not meet give zero width or height, never a
// negative size: 0 to 100 against 150 to 200 gives width 0.
Rect ScreenLayout::intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

// Numbers items in visiting order, parents before their children, which later settles ties in draw
// order.
struct Walk {
    std::vector<ScreenItem>& out;
    int sequence = 0;

    // scroll: the nearest scroll view above, whose content's children are laid out as rows.
    void visit(GameObject& o, const Rect& parentRect, const std::optional<Rect>& clip,
               const ScrollView* scroll, Rect viewport, const std::optional<Rect>& rowRect) {
        // Leaving here drops the whole subtree, not just this object.
        if (!o.activeInHierarchy() || o.isBeingDestroyed()) return;
        // An object without a RectTransform adds no item but hands its parent's rectangle on to
        // its children.
        Rect rect = parentRect;
        if (auto* rt = o.getComponent<RectTransform>()) {
            rect = rowRect ? *rowRect : ScreenLayout::place(*rt, parentRect);
            out.push_back({&o, rect, clip, rt->effectiveDrawOrder(), sequence++});
        }
        // The item above was stored with the outer clip, so a scroll view's own rectangle is not
        // cut by itself; only what lies below it is.
        std::optional<Rect> childClip = clip;
        if (auto* sv = o.getComponent<ScrollView>(); sv && sv->enabled()) {
            scroll = sv;
            viewport = rect;
            childClip = ScreenLayout::intersect(clip, rect);
        }
        if (scroll && scroll->content == &o) {
            visitRows(o, rect, childClip, *scroll, viewport);
            return;
        }
        for (GameObject* child : o.children()) visit(*child, rect, childClip, scroll, viewport, std::nullopt);
    }

    void visitRows(GameObject& content, const Rect& rect, const std::optional<Rect>& clip,
                   const ScrollView& sv, const Rect& viewport) {
        int rows = 0;
        for (GameObject* child : content.children())
            if (child->activeInHierarchy()) ++rows;
        float rowH = std::max(1.0f, sv.rowHeight);
        // Ten rows of 50 in a viewport from 0 to 300 overflow by 200. At verticalPosition 1 the
        // top is 300 and the first row spans 250 to 300; at 0 the top is 500 and the last row
        // spans 0 to 50.
        float overflow = std::max(0.0f, static_cast<float>(rows) * rowH - viewport.h);
        float top = viewport.y + viewport.h + (1 - std::clamp(sv.verticalPosition, 0.0f, 1.0f)) * overflow;
        int i = 0;
        for (GameObject* child : content.children()) {
            if (!child->activeInHierarchy()) continue;
            Rect row{viewport.x, top - static_cast<float>(i + 1) * rowH, viewport.w, rowH};
            ++i;
            // The scroll view is not passed on, so objects inside a row are placed normally unless
            // a nested scroll view starts its own rows.
            visit(*child, rect, clip, nullptr, viewport, row);
        }
    }
};

}  // namespace

// Three answers: empty for no control, false for a control that cannot be used, true for a usable
// one. The first enabled component in this order decides.
std::optional<bool> ScreenLayout::usable(const GameObject& o) {
    if (auto* b = o.getComponent<engine::Button>(); b && b->enabled()) return b->interactable;
    if (auto* t = o.getComponent<engine::Toggle>(); t && t->enabled()) return t->interactable;
    if (auto* s = o.getComponent<engine::Slider>(); s && s->enabled()) return s->interactable;
    if (auto* f = o.getComponent<engine::InputField>(); f && f->enabled()) return f->interactable;
    if (auto* d = o.getComponent<engine::Dropdown>(); d && d->enabled()) return d->interactable;
    return std::nullopt;
}

Rect ScreenLayout::place(const RectTransform& rt, const Rect& parent) {
    // Same placement as RectTransform::canvasRect, but inside any parent rectangle (rows of scroll views).
    float ax0 = parent.x + parent.w * rt.anchorMin.x, ay0 = parent.y + parent.h * rt.anchorMin.y;
    float ax1 = parent.x + parent.w * rt.anchorMax.x, ay1 = parent.y + parent.h * rt.anchorMax.y;
    // With both anchors at 0.5 in a parent 1280 wide, sizeDelta 200, pivot 0.5 and offset 10, x is
    // 550 and the width 200. With anchors 0 and 1 and sizeDelta -40, the width stretches to 1240.
    float w = (ax1 - ax0) + rt.sizeDelta.x;
    float h = (ay1 - ay0) + rt.sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
    return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
}

std::vector<ScreenItem> ScreenLayout::collect(const engine::Scene& scene) {
    std::vector<ScreenItem> items;
    Walk walk{items};
    const Rect canvas{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    // Only roots start a walk; their descendants are reached through visit and would otherwise be
    // listed twice.
    for (GameObject* o : scene.objects())
        if (!o->parent()) walk.visit(*o, canvas, std::nullopt, nullptr, canvas, std::nullopt);
    std::stable_sort(items.begin(), items.end(), [](const ScreenItem& a, const ScreenItem& b) {
        return a.drawOrder != b.drawOrder ? a.drawOrder < b.drawOrder : a.sequence < b.sequence;
    });
    return items;
}

std::string ScreenLayout::hitTest(const std::vector<ScreenItem>& items, engine::Vec2 p) {
    // Items run from back to front, so the reverse walk meets the topmost first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.contains(p) || (it->clip && !it->clip->contains(p))) continue;
        // A press on a control's label or icon belongs to the control.
        const GameObject* owner = nullptr;
        bool usable = false;
        for (const GameObject* o = it->object; o && !owner; o = o->parent()) {
            if (auto state = ScreenLayout::usable(*o)) {
                owner = o;
                usable = *state;
            }
        }
        if (owner && usable) return owner->name();
        // An unusable control does not stop the search, so a usable one beneath it can still be
        // found.
        if (owner) continue;
        // Outside any control, an enabled image that is a raycast target blocks everything under
        // it, and the result is empty.
        if (auto* img = it->object->getComponent<engine::Image>();
            img && img->enabled() && img->raycastTarget)
            return {};
    }
    return {};
}

}  // namespace jelly::render
