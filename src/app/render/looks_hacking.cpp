// The sabotage's looks: the repair pointer's arrow and cross, the siren's red edge and the broken spot's
// alert.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {

// The angle in the look's variant ("pointer_arrow:135"), degrees counter-clockwise from +x.
float angleOf(std::string_view variant) {
    int degrees = 0;
    std::from_chars(variant.data(), variant.data() + variant.size(), degrees);
    return static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
}

Vec2 turned(Vec2 p, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A fat arrow head pointing along its angle, with a dark rim so it reads on any floor.
void drawArrow(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const float angle = angleOf(a.variant);
    auto shape = [&](float grow, Color c) {
        const std::array<Vec2, 3> head = {turned({m * (0.95f + grow), 0}, angle),
                                          turned({-m * (0.55f + grow), m * (0.7f + grow)}, angle),
                                          turned({-m * (0.55f + grow), -m * (0.7f + grow)}, angle)};
        p.polygon(head, c);
    };
    shape(0.12f, Color{0.15f, 0.05f, 0.02f, 0.85f * a.color.a});
    shape(0, a.color);
    const std::array<Vec2, 3> shine = {turned({m * 0.55f, 0}, angle), turned({-m * 0.3f, m * 0.35f}, angle),
                                       turned({-m * 0.2f, 0}, angle)};
    p.polygon(shine, withAlpha(Color{1, 1, 0.9f, 1}, 0.5f * a.color.a));
}

// A target marker over the repair spot: a ring and an X.
void drawCross(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const Color rim{0.15f, 0.05f, 0.02f, 0.85f * a.color.a};
    p.ring({0, 0}, m * 0.62f, m * 0.95f, rim, rim);
    p.ring({0, 0}, m * 0.7f, m * 0.86f, a.color, a.color);
    for (float s : {1.0f, -1.0f}) {
        p.line({-m * 0.5f, -m * 0.5f * s}, {m * 0.5f, m * 0.5f * s}, m * 0.26f, rim);
        p.line({-m * 0.45f, -m * 0.45f * s}, {m * 0.45f, m * 0.45f * s}, m * 0.16f, a.color);
    }
}

// The siren: the screen's edges glow red, strongest at the border, leaving the middle clear to play.
void drawSiren(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float band = std::min(h.x, h.y) * 0.28f;
    constexpr int kSteps = 20;
    for (int i = 0; i < kSteps; ++i) {
        const float in0 = band * static_cast<float>(i) / kSteps;
        const float in1 = band * static_cast<float>(i + 1) / kSteps;
        const float fade = 1.0f - static_cast<float>(i) / kSteps;
        const Color c = withAlpha(a.color, std::min(1.0f, a.color.a * fade * fade * 1.6f));
        p.rect({-h.x + in0, -h.y + in0}, {h.x - in0, -h.y + in1}, c);
        p.rect({-h.x + in0, h.y - in1}, {h.x - in0, h.y - in0}, c);
        p.rect({-h.x + in0, -h.y + in1}, {-h.x + in1, h.y - in1}, c);
        p.rect({h.x - in1, -h.y + in1}, {h.x - in0, h.y - in1}, c);
    }
}

// A broken repair spot on the map: a red glow around it and a warning badge over it.
void drawRepairAlert(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    p.ring({0, 0}, m * 0.45f, m, withAlpha(a.color, 0.55f * a.color.a), withAlpha(a.color, 0));
    const Vec2 badge{m * 0.6f, m * 0.6f};
    const float r = m * 0.2f;
    const std::array<Vec2, 3> sign = {badge + Vec2{0, r * 1.1f}, badge + Vec2{-r, -r * 0.7f},
                                      badge + Vec2{r, -r * 0.7f}};
    p.polygon(sign, withAlpha(Color{1, 0.85f, 0.2f, 1}, a.color.a));
    p.line(badge + Vec2{0, r * 0.55f}, badge + Vec2{0, -r * 0.05f}, r * 0.22f,
           withAlpha(Color{0.2f, 0.1f, 0.05f, 1}, a.color.a));
    p.circle(badge + Vec2{0, -r * 0.35f}, r * 0.12f, withAlpha(Color{0.2f, 0.1f, 0.05f, 1}, a.color.a));
}

}  // namespace

void addHackingLooks(SpriteLooks& looks) {
    looks.add("repair_alert", drawRepairAlert);
    looks.add("pointer_arrow", drawArrow);
    looks.add("pointer_cross", drawCross);
    looks.add("siren", drawSiren);
}

}  // namespace jelly::render
