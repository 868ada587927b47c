// The repair screens' looks: the fuse box's fuses and the teleport panel's dirt.
#include <algorithm>

#include "app/render/mini_game_looks.h"

namespace jelly::render {

namespace {

// A cartridge fuse: a glass body in its colour between two metal caps, with a wire inside.
void drawFuse(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const Color metal = withAlpha(Color{0.72f, 0.74f, 0.8f, 1}, a.color.a);
    const float cap = h.y * 0.22f;
    p.roundedRect({-h.x * 0.8f, -h.y + cap}, {h.x * 0.8f, h.y - cap}, h.x * 0.35f, a.color);
    p.roundedRect({-h.x * 0.55f, -h.y + cap * 1.3f}, {-h.x * 0.25f, h.y - cap * 1.3f}, h.x * 0.12f,
                  withAlpha(Color{1, 1, 1, 1}, 0.25f * a.color.a));
    p.line({0, -h.y + cap}, {0, h.y - cap}, h.x * 0.08f, shade(a.color, 0.45f));
    for (float s : {1.0f, -1.0f}) {
        p.roundedRect({-h.x, s > 0 ? h.y - cap : -h.y}, {h.x, s > 0 ? h.y : -h.y + cap}, cap * 0.3f, metal);
        p.rect({-h.x, s > 0 ? h.y - cap * 0.55f : -h.y + cap * 0.45f},
               {h.x, s > 0 ? h.y - cap * 0.45f : -h.y + cap * 0.55f}, shade(metal, 0.7f));
    }
}

// A smear of dirt: overlapping blotches in its colour, fading with the image's alpha as it is wiped.
void drawDirt(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const Color dark = withAlpha(shade(a.color, 0.7f), a.color.a * 0.9f);
    const Color light = withAlpha(a.color, a.color.a * 0.85f);
    p.ellipse({0, 0}, m * 0.85f, m * 0.7f, dark);
    p.circle({-m * 0.45f, m * 0.35f}, m * 0.4f, light);
    p.circle({m * 0.45f, m * 0.2f}, m * 0.35f, light);
    p.circle({m * 0.1f, -m * 0.45f}, m * 0.38f, light);
    p.circle({-m * 0.2f, -m * 0.1f}, m * 0.25f, withAlpha(shade(a.color, 0.55f), a.color.a));
}

}  // namespace

void addFuseBoxLooks(SpriteLooks& looks) {
    looks.add("fuse", drawFuse);
}

void addCleanLooks(SpriteLooks& looks) {
    looks.add("dirt", drawDirt);
}

}  // namespace jelly::render
