#include <algorithm>

#include "app/render/painter.h"
#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {
void drawPlate(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    // A white plate seen from above at a slant, with a rim.
    p.ellipse({0, 0}, h.x, h.y, withAlpha(Color{0.72f, 0.74f, 0.8f, 1}, a.color.a));
    p.ellipse({0, h.y * 0.08f}, h.x * 0.86f, h.y * 0.78f, withAlpha(Color{0.96f, 0.97f, 1, 1}, a.color.a));
    p.ellipse({0, h.y * 0.12f}, h.x * 0.6f, h.y * 0.5f, withAlpha(Color{0.9f, 0.92f, 0.96f, 1}, a.color.a));
}

void drawPoof(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    float m = std::min(h.x, h.y);
    Color c{0.95f, 0.95f, 1, 0.85f * a.color.a};
    // A small cloud: overlapping puffs.
    p.circle({-m * 0.45f, -m * 0.1f}, m * 0.45f, c);
    p.circle({m * 0.4f, -m * 0.15f}, m * 0.42f, c);
    p.circle({0, m * 0.25f}, m * 0.5f, c);
    p.circle({0, -m * 0.3f}, m * 0.38f, c);
}

void drawPaw(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    float m = std::min(h.x, h.y);
    Color c{0.35f, 0.2f, 0.3f, 0.9f * a.color.a};
    p.ellipse({0, -m * 0.25f}, m * 0.45f, m * 0.38f, c);
    for (float x : {-0.5f, -0.17f, 0.17f, 0.5f})
        p.circle({m * x, m * (0.35f + (x * x < 0.1f ? 0.12f : 0.0f))}, m * 0.17f, c);
}

void drawFlash(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    p.ellipse({0, 0}, h.x, h.y * 0.6f, Color{1, 0.85f, 0.3f, 0.8f * a.color.a});
    p.ellipse({0, 0}, h.x * 0.55f, h.y * 0.35f, Color{1, 1, 0.85f, a.color.a});
}

void drawGun(Painter& p, const LookArgs& a, bool firing) {
    Vec2 h = a.half;
    Color metal = withAlpha(Color{0.25f, 0.27f, 0.33f, 1}, a.color.a);
    p.roundedRect({-h.x * 0.6f, -h.y * 0.15f}, {h.x, h.y * 0.45f}, h.y * 0.2f, metal);
    p.roundedRect({-h.x * 0.6f, -h.y}, {-h.x * 0.2f, h.y * 0.1f}, h.y * 0.2f, metal);
    if (firing)
        p.ellipse({h.x * 1.25f, h.y * 0.15f}, h.x * 0.35f, h.y * 0.45f,
                  Color{1, 0.8f, 0.3f, 0.9f * a.color.a});
}
}  // namespace

void addEffectLooks(SpriteLooks& looks) {
    looks.add("plate", drawPlate);
    looks.add("poof", drawPoof);
    looks.add("paw", drawPaw);
    looks.add("muzzle_flash", drawFlash);
    looks.add("hand_gun", [](Painter& p, const LookArgs& a) { drawGun(p, a, false); });
    looks.add("hand_gun_fire", [](Painter& p, const LookArgs& a) { drawGun(p, a, true); });
}

}  // namespace jelly::render
