#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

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
// One digit of the start countdown: a dark badge with a ring in the image's colour and the digit drawn as
// seven rounded bars, so it reads on any floor without a font.
void drawCountdownDigit(Painter& p, const LookArgs& a, int digit) {
    // Bars a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left), g (middle).
    static constexpr std::array<std::uint8_t, 10> kBars = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                           0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float m = std::min(a.half.x, a.half.y);
    p.circle({0, 0}, m, withAlpha(a.color, 0.9f * a.color.a));
    p.circle({0, 0}, m * 0.9f, Color{0.1f, 0.11f, 0.16f, 0.92f * a.color.a});
    const float w = m * 0.34f, h = m * 0.52f, t = m * 0.13f, r = t * 0.5f;
    struct Bar {
        Vec2 min, max;
    };
    const std::array<Bar, 7> bars = {{
        {{-w, h - t}, {w, h}},       // a
        {{w - t, 0}, {w, h}},        // b
        {{w - t, -h}, {w, 0}},       // c
        {{-w, -h}, {w, -h + t}},     // d
        {{-w, -h}, {-w + t, 0}},     // e
        {{-w, 0}, {-w + t, h}},      // f
        {{-w, -t / 2}, {w, t / 2}},  // g
    }};
    const std::uint8_t mask = kBars[static_cast<std::size_t>(std::clamp(digit, 0, 9))];
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (mask & (1u << i)) p.roundedRect(bars[i].min, bars[i].max, r, withAlpha(a.color, a.color.a));
}
// The impostor's shoot control: a red pad with a crosshair. While it cannot be used the screen draws it
// greyed, and the cooldown's seconds stand over it.
void drawKillControl(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float m = std::min(h.x, h.y);
    const float corner = std::min(a.corner, m);
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, corner, Color{0.45f, 0.08f, 0.1f, 0.92f * a.color.a});
    p.roundedRect({-h.x, -h.y + m * 0.06f}, {h.x, h.y}, corner, Color{0.82f, 0.2f, 0.22f, 0.92f * a.color.a});
    // Faint while it cannot be used, so the cooldown's number over it reads.
    const Color mark{1, 0.95f, 0.95f, (p.greyed() ? 0.22f : 1.0f) * a.color.a};
    p.ring({0, 0}, m * 0.42f, m * 0.52f, mark, mark);
    p.circle({0, 0}, m * 0.08f, mark);
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
        p.line({dir.x * m * 0.24f, dir.y * m * 0.24f}, {dir.x * m * 0.7f, dir.y * m * 0.7f}, m * 0.09f, mark);
}
}  // namespace

void addEffectLooks(SpriteLooks& looks) {
    looks.add("btn_kill", drawKillControl);
    for (int d = 0; d <= 9; ++d)
        looks.add("number_" + std::to_string(d),
                  [d](Painter& p, const LookArgs& a) { drawCountdownDigit(p, a, d); });
    looks.add("plate", drawPlate);
    looks.add("poof", drawPoof);
    looks.add("paw", drawPaw);
    looks.add("muzzle_flash", drawFlash);
    looks.add("hand_gun", [](Painter& p, const LookArgs& a) { drawGun(p, a, false); });
    looks.add("hand_gun_fire", [](Painter& p, const LookArgs& a) { drawGun(p, a, true); });
}

}  // namespace jelly::render
