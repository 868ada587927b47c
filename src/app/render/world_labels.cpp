/*
 * Draws texts that hang in the world by projecting each anchor to output pixels and handing the
 * painter a box centred there. The draw method walks the scene once and drops a text at the first
 * failed test: object state, content, cone, then screen bounds. The cone matters only to a text
 * whose object tree, searched from its root, holds a sprite flagged behindFieldOfView. Nothing is
 * kept between calls.
 */
#include "app/render/world_labels.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"

namespace jelly::render {

namespace {
// Room a label gets around its anchor, in world units.
constexpr float kLabelWidth = 4.0f;
constexpr float kLabelHeight = 0.8f;

bool hasHiddenLook(const engine::GameObject& o) {
    for (auto* s : o.getComponents<engine::SpriteRenderer>())
        if (s->behindFieldOfView) return true;
    for (auto* c : o.children())
        if (hasHiddenLook(*c)) return true;
    return false;
}

// A label belongs to the whole thing it hangs on (an avatar and its looks), so it hides when that does.
bool followsTheCone(const engine::GameObject& o) {
    const engine::GameObject* root = &o;
    while (root->parent()) root = root->parent();
    return hasHiddenLook(*root);
}

float cross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

bool WorldLabels::insideCone(const std::vector<engine::Vec2>& cone, engine::Vec2 p) {
    // Fewer than three points make no triangle, so nothing is hidden; WorldView::draw starts
    // masking at the same size.
    if (cone.size() < 3) return true;
    // The fan is a set of triangles around the apex; the point is inside when one of them holds it.
    for (size_t i = 1; i + 1 < cone.size(); ++i) {
        float d1 = cross(cone[0], cone[i], p), d2 = cross(cone[i], cone[i + 1], p),
              d3 = cross(cone[i + 1], cone[0], p);
        // Inside a triangle the three products never have opposite signs, whichever way the rim
        // winds, and a zero (a point on an edge) counts as inside. For (0,0), (2,0), (0,2) the
        // point (0.5,0.5) gives 1, 2, 1 and passes, while (2,2) gives 4, -4, 4 and fails.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

void WorldLabels::draw(const engine::Scene& scene, const WorldFrame& frame, const Vision& vision,
                       TextPainter& text) {
    float canvasScale = static_cast<float>(frame.height) / engine::RectTransform::kCanvasHeight;
    for (const auto* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isBeingDestroyed() || o->getComponent<engine::RectTransform>())
            continue;
        auto* t = o->getComponent<engine::Text>();
        if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0) continue;
        engine::Vec2 p = o->position().xy();
        if (!vision.cone.empty() && followsTheCone(*o) && !insideCone(vision.cone, p)) continue;
        float px = (p.x - frame.centre.x) * frame.pixelsPerUnit + static_cast<float>(frame.width) / 2;
        // World y grows upward and output y downward, hence the subtraction.
        float py = static_cast<float>(frame.height) / 2 - (p.y - frame.centre.y) * frame.pixelsPerUnit;
        float w = kLabelWidth * frame.pixelsPerUnit, h = kLabelHeight * frame.pixelsPerUnit;
        if (px + w / 2 < 0 || px - w / 2 > static_cast<float>(frame.width) || py + h < 0 ||
            py - h > static_cast<float>(frame.height))
            continue;
        TextBox box;
        box.rect = {px - w / 2, py - h / 2, w, h};
        box.pixels = t->fontSize * canvasScale;
        box.color = t->color;
        box.bold = t->bold;
        box.wrap = false;
        text.draw(t->text, box);
    }
}

}  // namespace jelly::render
