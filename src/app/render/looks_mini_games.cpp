// The looks of the crowbar, microbe and stabiliser mini-games: the bar and its housing, the dish and its
// microbes, the stabiliser's bars and buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/render/look_variant.h"
#include "app/render/mini_game_looks.h"

namespace jelly::render {

namespace {

Color faded(Color c, float alpha) {
    return withAlpha(c, c.a * alpha);
}

void drawCrowbar(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float t = h.y * 0.42f;
    const Color steel = faded({0.42f, 0.46f, 0.55f, 1}, a.color.a);
    const Color edge = faded({0.25f, 0.27f, 0.33f, 1}, a.color.a);
    // The shaft with a lit upper edge.
    p.roundedRect({-h.x * 0.78f, -t}, {h.x * 0.92f, t}, t, edge);
    p.roundedRect({-h.x * 0.78f, -t * 0.6f}, {h.x * 0.92f, t}, t, steel);
    p.rect({-h.x * 0.7f, t * 0.35f}, {h.x * 0.85f, t * 0.7f}, faded({1, 1, 1, 0.35f}, a.color.a));
    // The grip, in the piece's colour.
    p.roundedRect({h.x * 0.42f, -t * 1.25f}, {h.x, t * 1.25f}, t * 0.8f,
                  withAlpha(shade(a.color, 0.75f), a.color.a));
    p.roundedRect({h.x * 0.45f, -t * 0.9f}, {h.x * 0.97f, t * 1.2f}, t * 0.7f, a.color);
    // The bent claw at the working end, pressed under the lid.
    p.line({-h.x * 0.78f, 0}, {-h.x * 0.93f, h.y * 0.75f}, t * 1.6f, edge);
    p.line({-h.x * 0.93f, h.y * 0.75f}, {-h.x, h.y * 0.5f}, t * 1.2f, steel);
}

void drawHousing(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float r = std::min(a.corner, std::min(h.x, h.y));
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, r, shade(a.color, 0.7f));
    p.roundedRect({-h.x + 6, -h.y + 6}, {h.x - 6, h.y - 6}, r * 0.8f, a.color);
    // Vent slots and rivets.
    const Color slot = faded({0, 0, 0, 0.35f}, a.color.a);
    for (int k = 0; k < 5; ++k) {
        const float y = -h.y * 0.75f + static_cast<float>(k) * h.y * 0.22f;
        p.roundedRect({-h.x * 0.6f, y}, {h.x * 0.6f, y + h.y * 0.08f}, h.y * 0.04f, slot);
    }
    const Color rivet = faded({0.7f, 0.74f, 0.82f, 1}, a.color.a);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) p.circle({sx * (h.x - 18), sy * (h.y - 18)}, 6, rivet);
}

void drawLid(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, h.y * 0.3f, shade(a.color, 0.65f));
    p.roundedRect({-h.x, -h.y * 0.6f}, {h.x, h.y}, h.y * 0.3f, a.color);
    const Color screw = faded({0.3f, 0.32f, 0.38f, 1}, a.color.a);
    for (float x : {-0.85f, 0.85f}) {
        p.circle({h.x * x, h.y * 0.15f}, h.y * 0.28f, screw);
        p.line({h.x * x - h.y * 0.18f, h.y * 0.15f}, {h.x * x + h.y * 0.18f, h.y * 0.15f}, h.y * 0.08f,
               faded({0.75f, 0.78f, 0.85f, 1}, a.color.a));
    }
}

void drawSmoke(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float m = std::min(h.x, h.y);
    const Color c = faded({0.82f, 0.84f, 0.9f, 0.55f}, a.color.a);
    p.circle({-m * 0.5f, -m * 0.45f}, m * 0.38f, c);
    p.circle({m * 0.15f, -m * 0.1f}, m * 0.48f, c);
    p.circle({-m * 0.2f, m * 0.45f}, m * 0.36f, faded(c, 0.8f));
    p.circle({m * 0.6f, m * 0.5f}, m * 0.28f, faded(c, 0.6f));
}

void drawDish(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float r = std::min(h.x, h.y);
    p.circle({0, -r * 0.03f}, r, faded({0, 0, 0, 0.3f}, a.color.a));
    p.circle({0, 0}, r * 0.98f, faded({0.75f, 0.88f, 0.95f, 0.85f}, a.color.a));
    p.circle({0, 0}, r * 0.9f, faded({0.9f, 0.88f, 0.62f, 1}, a.color.a));
    p.ellipse({-r * 0.35f, r * 0.5f}, r * 0.3f, r * 0.12f, faded({1, 1, 1, 0.35f}, a.color.a));
}

// Body colours of the four microbe pictures, and the splash each leaves.
constexpr std::array<Color, 4> kMicrobeColours = {Color{0.35f, 0.78f, 0.35f, 1},
                                                  Color{0.62f, 0.38f, 0.85f, 1}, Color{0.95f, 0.55f, 0.2f, 1},
                                                  Color{0.25f, 0.6f, 0.92f, 1}};

void drawMicrobe(Painter& p, const LookArgs& a) {
    const int k = (variantNumber(a.variant, 1) - 1) % 4;
    const Color body = faded(kMicrobeColours[static_cast<size_t>(k)], a.color.a);
    const float m = std::min(a.half.x, a.half.y);
    // Spikes (or little hairs) all round, fewer and longer on some kinds.
    const int spikes = 6 + 2 * k;
    const float len = m * (k % 2 == 0 ? 0.95f : 0.82f);
    for (int s = 0; s < spikes; ++s) {
        const float ang = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(spikes);
        p.line({std::cos(ang) * m * 0.5f, std::sin(ang) * m * 0.5f},
               {std::cos(ang) * len, std::sin(ang) * len}, m * 0.08f, shade(body, 0.7f));
    }
    p.ellipse({0, 0}, m * (0.62f + 0.05f * static_cast<float>(k % 2)), m * 0.56f, shade(body, 0.75f));
    p.ellipse({0, m * 0.03f}, m * 0.56f, m * 0.5f, body);
    // Nucleus and two eyes, so each one reads as a creature.
    p.circle({m * 0.18f, -m * 0.18f}, m * 0.14f, faded(shade(body, 0.55f), 0.8f));
    const Color eye = faded({1, 1, 1, 1}, a.color.a), pupil = faded({0.1f, 0.1f, 0.15f, 1}, a.color.a);
    for (float x : {-0.2f, 0.12f}) {
        p.circle({m * x, m * 0.15f}, m * 0.12f, eye);
        p.circle({m * x + m * 0.02f, m * 0.13f}, m * 0.06f, pupil);
    }
}

void drawSplash(Painter& p, const LookArgs& a) {
    const int k = (variantNumber(a.variant, 1) - 1) % 4;
    const Color c = faded(kMicrobeColours[static_cast<size_t>(k)], 0.55f * a.color.a);
    const float m = std::min(a.half.x, a.half.y);
    p.circle({0, 0}, m * 0.42f, c);
    // Droplets thrown out at uneven angles, the pattern turning with each kind.
    for (int s = 0; s < 7; ++s) {
        const float ang = static_cast<float>(s) * 0.9f + static_cast<float>(k);
        const float d = m * (0.55f + 0.12f * static_cast<float>((s * 3 + k) % 4));
        p.circle({std::cos(ang) * d, std::sin(ang) * d}, m * (0.09f + 0.03f * static_cast<float>(s % 3)), c);
    }
}

void drawStabTarget(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, h.y * 0.5f, faded(a.color, 0.3f));
}

void drawStabFill(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, h.y * 0.5f, shade(a.color, 0.8f));
    p.roundedRect({-h.x, -h.y * 0.55f}, {h.x, h.y}, h.y * 0.5f, a.color);
    p.rect({-h.x + h.y * 0.4f, h.y * 0.35f}, {h.x - h.y * 0.4f, h.y * 0.6f},
           faded({1, 1, 1, 0.3f}, a.color.a));
}

void drawStabMark(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.rect({-h.x * 0.5f, -h.y}, {h.x * 0.5f, h.y}, a.color);
    const float w = h.x * 2.2f;
    const std::array<Vec2, 3> top = {Vec2{-w, h.y}, Vec2{w, h.y}, Vec2{0, h.y - w * 1.2f}};
    const std::array<Vec2, 3> bottom = {Vec2{-w, -h.y}, Vec2{w, -h.y}, Vec2{0, -h.y + w * 1.2f}};
    p.polygon(top, a.color);
    p.polygon(bottom, a.color);
}

void drawStabButton(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float r = std::min(a.corner * 1.5f, h.y);
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, r, shade(a.color, 0.65f));
    p.roundedRect({-h.x, -h.y + 5}, {h.x, h.y}, r, a.color);
    p.roundedRect({-h.x + 8, h.y * 0.2f}, {h.x - 8, h.y - 6}, r * 0.6f, faded({1, 1, 1, 0.18f}, a.color.a));
}

}  // namespace

void addCrowbarLooks(SpriteLooks& looks) {
    looks.add("crowbar", drawCrowbar);
    looks.add("crowbar_housing", drawHousing);
    looks.add("crowbar_lid", drawLid);
    looks.add("crowbar_smoke", drawSmoke);
}

void addMicrobeLooks(SpriteLooks& looks) {
    looks.add("petri_dish", drawDish);
    looks.add("microbe", drawMicrobe);
    looks.add("splash", drawSplash);
}

void addStabiliserLooks(SpriteLooks& looks) {
    looks.add("stab_target", drawStabTarget);
    looks.add("stab_fill", drawStabFill);
    looks.add("stab_mark", drawStabMark);
    looks.add("stab_button", drawStabButton);
}

}  // namespace jelly::render
