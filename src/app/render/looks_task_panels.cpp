#include <algorithm>
#include <cmath>

#include "app/render/mini_game_looks.h"
#include "app/render/painter.h"

namespace jelly::render {

namespace {
constexpr Color kCable{0.2f, 0.22f, 0.3f, 1};
constexpr Color kCopper{0.95f, 0.62f, 0.25f, 1};
constexpr Color kWhite{0.96f, 0.97f, 1, 1};
constexpr Color kDark{0.12f, 0.13f, 0.18f, 1};
constexpr float kPi = 3.14159265f;

// A cable piece seen from above: a plate in the image's colour with the cable running from its hub to the
// right edge, so the piece's turn shows where it points.
void drawCablePiece(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const float alpha = a.color.a;
    p.roundedRect({-m, -m}, {m, m}, std::min(a.corner, m * 0.3f), a.color);
    p.roundedRect({-m * 0.86f, -m * 0.86f}, {m * 0.86f, m * 0.86f}, std::min(a.corner, m * 0.25f),
                  shade(a.color, 0.8f));
    p.line({0, 0}, {m * 0.78f, 0}, m * 0.34f, withAlpha(kCable, alpha));
    p.roundedRect({m * 0.62f, -m * 0.24f}, {m, m * 0.24f}, m * 0.08f, withAlpha(kCopper, alpha));
    p.circle({0, 0}, m * 0.3f, withAlpha(kCable, alpha));
    p.circle({0, 0}, m * 0.14f, withAlpha(kCopper, alpha));
}

// A round switch with the power sign: a ring open at the top and a bar through the gap.
void drawPowerSwitch(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const float alpha = a.color.a;
    p.circle({0, -m * 0.06f}, m, shade(a.color, 0.6f));
    p.circle({0, 0}, m * 0.94f, a.color);
    const float r = m * 0.48f, w = m * 0.12f;
    const Color ink = withAlpha(kWhite, alpha);
    constexpr int kSteps = 24;
    // The ring leaves a gap of a quarter turn at the top.
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = kPi * 0.5f + kPi * 0.25f + (kPi * 1.5f) * static_cast<float>(i) / kSteps;
        const float t1 = kPi * 0.5f + kPi * 0.25f + (kPi * 1.5f) * static_cast<float>(i + 1) / kSteps;
        p.line({r * std::cos(t0), r * std::sin(t0)}, {r * std::cos(t1), r * std::sin(t1)}, w, ink);
    }
    p.line({0, m * 0.05f}, {0, m * 0.62f}, w, ink);
}

// A wall clock: a white face, twelve ticks and both hands at twelve.
void drawClockFace(Painter& p, const LookArgs& a) {
    const float m = std::min(a.half.x, a.half.y);
    const float alpha = a.color.a;
    p.circle({0, 0}, m, a.color);
    p.circle({0, 0}, m * 0.88f, withAlpha(kWhite, alpha));
    const Color ink = withAlpha(kDark, alpha);
    for (int i = 0; i < 12; ++i) {
        const float t = kPi * 2.0f * static_cast<float>(i) / 12.0f;
        const float inner = i % 3 == 0 ? 0.62f : 0.7f;
        p.line({m * inner * std::sin(t), m * inner * std::cos(t)},
               {m * 0.8f * std::sin(t), m * 0.8f * std::cos(t)}, m * 0.06f, ink);
    }
    p.line({0, 0}, {0, m * 0.45f}, m * 0.1f, ink);
    p.line({0, 0}, {m * 0.14f, m * 0.62f}, m * 0.05f, ink);
    p.circle({0, 0}, m * 0.08f, ink);
}
}  // namespace

void addCableLooks(SpriteLooks& looks) {
    looks.add("cable_piece", drawCablePiece);
}

void addInitialiserLooks(SpriteLooks& looks) {
    looks.add("power_switch", drawPowerSwitch);
}

void addClockLooks(SpriteLooks& looks) {
    looks.add("clock_face", drawClockFace);
}

}  // namespace jelly::render
