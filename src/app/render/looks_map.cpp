// Plain shapes and the map's looks: floor, walls, stations, bullets.
#include <algorithm>
#include <cmath>

#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {
// The station's shadow uses this as it stands, while the "shadow" look scales its alpha by the
// image's own.
constexpr Color kShadow{0, 0, 0, 0.28f};
// Floor tiles are this many world units wide.
constexpr float kTile = 2.0f;
// A cap on the seams of one floor, shared by both directions, so a huge floor costs a bounded
// number of rectangles.
constexpr int kMaxGridLines = 400;

void drawFloor(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    p.rect({-h.x, -h.y}, {h.x, h.y}, a.color);
    Color seam = withAlpha(shade(a.color, 0.82f), a.color.a * 0.8f);
    float w = 0.05f;
    int lines = 0;
    // Seams start one tile in from the left edge and stop short of the right one. With h.x = 10
    // they run from -8 to 8: nine seams for ten tiles.
    for (float x = -h.x + kTile; x < h.x && lines < kMaxGridLines; x += kTile, ++lines)
        p.rect({x - w, -h.y}, {x + w, h.y}, seam);
    // The count carries on from the vertical seams, so these get only what is left of the cap.
    for (float y = -h.y + kTile; y < h.y && lines < kMaxGridLines; y += kTile, ++lines)
        p.rect({-h.x, y - w}, {h.x, y + w}, seam);
}

void drawWall(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    // A block seen from above and a little in front: a darker face below a lit top.
    float face = std::min(h.y * 0.6f, 0.45f);
    p.rect({-h.x, -h.y}, {h.x, h.y}, shade(a.color, 0.62f));
    // The top covers all but the lowest strip, which keeps the darker shade. With h.y = 0.5 that
    // strip is 0.3 high; from h.y = 0.75 upwards it stays at 0.45.
    p.rect({-h.x, -h.y + face}, {h.x, h.y}, a.color);
    float rim = std::min(0.08f, h.y * 0.2f);
    p.rect({-h.x, h.y - rim}, {h.x, h.y}, mix(a.color, Color{1, 1, 1, a.color.a}, 0.25f));
}

void drawStation(Painter& p, const LookArgs& a) {
    // Only the exact variant "off" turns a station off; an empty or unknown one counts as on.
    bool on = a.variant != "off";
    Vec2 h = a.half;
    float r = std::min(h.x, h.y) * 0.25f;
    p.ellipse({0, -h.y * 0.92f}, h.x * 0.95f, h.y * 0.22f, kShadow);
    // The glow goes down before the body, which then covers its inner part. It reaches past the
    // image's box, to 1.35 times the longer half.
    if (on)
        p.ring({0, 0}, std::min(h.x, h.y) * 0.9f, std::max(h.x, h.y) * 1.35f, withAlpha(a.color, 0.35f),
               withAlpha(a.color, 0));
    Color body{0.32f, 0.36f, 0.45f, 1};
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, r, shade(body, 0.7f));
    p.roundedRect({-h.x * 0.92f, -h.y * 0.8f}, {h.x * 0.92f, h.y * 0.92f}, r * 0.8f, body);
    Color screen = on ? mix(a.color, Color{1, 1, 1, 1}, 0.15f) : Color{0.12f, 0.14f, 0.18f, 1};
    p.roundedRect({-h.x * 0.7f, -h.y * 0.2f}, {h.x * 0.7f, h.y * 0.7f}, r * 0.5f, screen);
    if (on) p.rect({-h.x * 0.55f, h.y * 0.42f}, {h.x * 0.2f, h.y * 0.52f}, Color{1, 1, 1, 0.55f});
    Color lamp = on ? Color{0.35f, 0.95f, 0.5f, 1} : Color{0.9f, 0.3f, 0.3f, 1};
    p.circle({h.x * 0.55f, -h.y * 0.5f}, std::min(h.x, h.y) * 0.1f, lamp);
}

void drawBullet(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    float r = std::max(h.x, h.y);
    // The halo also spills outside the box, fading to nothing at 1.4 times the longer half.
    p.ring({0, 0}, r * 0.4f, r * 1.4f, withAlpha(a.color, 0.5f * a.color.a), withAlpha(a.color, 0));
    p.ellipse({0, 0}, h.x, h.y, a.color);
    p.ellipse({h.x * 0.2f, h.y * 0.2f}, h.x * 0.45f, h.y * 0.4f, Color{1, 1, 1, 0.8f * a.color.a});
}
}  // namespace

void addShapeLooks(SpriteLooks& looks) {
    looks.add("rect", [](Painter& p, const LookArgs& a) {
        p.rect({-a.half.x, -a.half.y}, {a.half.x, a.half.y}, a.color);
    });
    looks.add("circle", [](Painter& p, const LookArgs& a) {
        p.ellipse({0, 0}, a.half.x, a.half.y, a.color);
    });
    // The corner is capped at the shorter half, so a large value gives a pill shape instead of
    // arcs that overlap.
    looks.add("panel", [](Painter& p, const LookArgs& a) {
        p.roundedRect({-a.half.x, -a.half.y}, {a.half.x, a.half.y},
                      std::min(a.corner, std::min(a.half.x, a.half.y)), a.color);
    });
    looks.add("shadow", [](Painter& p, const LookArgs& a) {
        p.ellipse({0, 0}, a.half.x, a.half.y, withAlpha(kShadow, kShadow.a * a.color.a));
    });
}

void addMapLooks(SpriteLooks& looks) {
    looks.add("floor", drawFloor);
    looks.add("wall", drawWall);
    looks.add("station", drawStation);
    looks.add("bullet", drawBullet);
}

}  // namespace jelly::render
