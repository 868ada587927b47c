// The meetings' looks: the vote tokens, the seat badges, the alert's band and the emergency button.
#include <algorithm>
#include <array>

#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {

// A vote token: a coin in the voter's colour with a dark rim and a shine, so it reads on any seat.
void drawToken(Painter& p, const LookArgs& a) {
    const float r = std::min(a.half.x, a.half.y);
    p.circle({0, 0}, r, Color{0.08f, 0.08f, 0.12f, a.color.a});
    p.circle({0, 0}, r * 0.8f, a.color);
    p.circle({-r * 0.28f, r * 0.3f}, r * 0.22f, withAlpha(Color{1, 1, 1, 1}, 0.6f * a.color.a));
}

// The suspect badge: an orange pill with a dark edge behind the "SUS" caption.
void drawSuspectBadge(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    const float r = std::min(h.x, h.y);
    p.roundedRect({-h.x, -h.y}, {h.x, h.y}, r, Color{0.15f, 0.05f, 0.02f, a.color.a});
    p.roundedRect({-h.x + 2, -h.y + 2}, {h.x - 2, h.y - 2}, r - 2, a.color);
}

// The caller's badge: a yellow disc with a dark exclamation mark.
void drawCallerBadge(Painter& p, const LookArgs& a) {
    const float r = std::min(a.half.x, a.half.y);
    const Color ink{0.12f, 0.1f, 0.05f, a.color.a};
    p.circle({0, 0}, r, ink);
    p.circle({0, 0}, r * 0.86f, a.color);
    p.roundedRect({-r * 0.13f, -r * 0.05f}, {r * 0.13f, r * 0.62f}, r * 0.12f, ink);
    p.circle({0, -r * 0.36f}, r * 0.14f, ink);
}

// The alert's band: the band's colour with warning stripes along its top and bottom edges.
void drawAlertBand(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.rect({-h.x, -h.y}, {h.x, h.y}, a.color);
    const float edge = std::min(h.y * 0.12f, 18.0f);
    const Color yellow{0.98f, 0.8f, 0.15f, a.color.a};
    const Color dark{0.1f, 0.08f, 0.05f, a.color.a};
    for (float y : {h.y - edge, -h.y + edge}) {
        p.rect({-h.x, y - edge}, {h.x, y + edge}, dark);
        for (float x = -h.x; x < h.x; x += edge * 4) {
            const std::array<Vec2, 4> stripe{Vec2{x, y - edge}, Vec2{x + edge * 2, y - edge},
                                             Vec2{x + edge * 4, y + edge}, Vec2{x + edge * 2, y + edge}};
            p.polygon(stripe, yellow);
        }
    }
}

// The emergency button: a red dome on a grey base, lit on top.
void drawEmergencyButton(Painter& p, const LookArgs& a) {
    const Vec2 h = a.half;
    p.ellipse({0, -h.y * 0.15f}, h.x, h.y * 0.8f, Color{0.35f, 0.37f, 0.42f, a.color.a});
    p.ellipse({0, -h.y * 0.05f}, h.x * 0.82f, h.y * 0.66f, shade(a.color, 0.6f));
    p.ellipse({0, h.y * 0.05f}, h.x * 0.78f, h.y * 0.6f, a.color);
    p.ellipse({-h.x * 0.25f, h.y * 0.3f}, h.x * 0.25f, h.y * 0.14f,
              withAlpha(Color{1, 1, 1, 1}, 0.4f * a.color.a));
}

}  // namespace

void addMeetingLooks(SpriteLooks& looks) {
    looks.add("vote_token", drawToken);
    looks.add("suspect_badge", drawSuspectBadge);
    looks.add("caller_badge", drawCallerBadge);
    looks.add("alert_band", drawAlertBand);
    looks.add("emergency_button", drawEmergencyButton);
}

}  // namespace jelly::render
