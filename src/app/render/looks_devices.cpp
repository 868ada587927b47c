// The devices' looks: teleport pads, doors, security cameras and the teleport effect.
#include <algorithm>

#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {

// A pad: a disc set in the floor with a glowing rim; the lit one glows brighter.
void drawPad(Painter& p, const LookArgs& a) {
    const float r = std::min(a.half.x, a.half.y);
    p.circle({0, 0}, r, shade(a.color, 0.55f));
    p.ring({0, 0}, r * 0.55f, r * 0.95f, withAlpha(a.color, 0.9f * a.color.a),
           withAlpha(a.color, 0.2f * a.color.a));
    p.circle({0, 0}, r * 0.35f, mix(a.color, Color{1, 1, 1, a.color.a}, 0.35f));
}

// A door: a heavy slab with warning stripes across it.
void drawDoor(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.rect({-h.x, -h.y}, {h.x, h.y}, shade(a.color, 0.7f));
    p.rect({-h.x * 0.85f, -h.y * 0.85f}, {h.x * 0.85f, h.y * 0.85f}, a.color);
    const bool tall = h.y > h.x;
    const Color stripe = withAlpha(Color{0.95f, 0.8f, 0.2f, 1}, a.color.a);
    for (int k = -1; k <= 1; ++k) {
        const float t = static_cast<float>(k) * 0.5f;
        if (tall)
            p.rect({-h.x * 0.85f, h.y * t - h.y * 0.06f}, {h.x * 0.85f, h.y * t + h.y * 0.06f}, stripe);
        else
            p.rect({h.x * t - h.x * 0.06f, -h.y * 0.85f}, {h.x * t + h.x * 0.06f, h.y * 0.85f}, stripe);
    }
}

// A security camera: a box with a lens and its recording lamp.
void drawCamera(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, std::min(h.x, h.y) * 0.3f, a.color);
    p.circle({h.x * 0.45f, 0}, std::min(h.x, h.y) * 0.55f, Color{0.1f, 0.1f, 0.14f, a.color.a});
    p.circle({h.x * 0.45f, 0}, std::min(h.x, h.y) * 0.25f, Color{0.4f, 0.6f, 0.9f, a.color.a});
    p.circle({-h.x * 0.55f, h.y * 0.4f}, std::min(h.x, h.y) * 0.2f, Color{0.9f, 0.25f, 0.25f, a.color.a});
}

// The teleport effect: a ring of light.
void drawTeleportEffect(Painter& p, const LookArgs& a) {
    const float r = std::max(a.half.x, a.half.y);
    p.ring({0, 0}, r * 0.3f, r, withAlpha(a.color, a.color.a), withAlpha(a.color, 0));
}

}  // namespace

void addDeviceLooks(SpriteLooks& looks) {
    looks.add("device", drawPad);
    looks.add("door", drawDoor);
    looks.add("camera", drawCamera);
    looks.add("tp_effect", drawTeleportEffect);
}

}  // namespace jelly::render
