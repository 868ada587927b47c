#include "app/render/group_tint.h"

#include <algorithm>
#include <cmath>

#include "appearance/color_hsv.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/game_object.h"

namespace jelly::render {

namespace {
// The colour material's scales: hue in turns per degree of the preset, value per unit of its lightness.
constexpr float kMaterialHueScale = 0.00277f, kMaterialLightnessScale = 1.75f;

// The base look every preset turns from: a friendly mid blue, in hue (degrees), saturation and lightness.
constexpr float kBaseHue = 210, kBaseSaturation = 0.62f, kBaseLightness = 0.56f;

// Channel value at hue position t, in turns, between low p and high q; t may lie up to one turn
// outside 0 to 1.
float hueToChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}
}  // namespace

// With no change (0, 1, 0), q is 0.833 and p 0.287, giving roughly (0.29, 0.56, 0.83).
engine::Color GroupTint::fromMatrix(float hueRotation, float saturation, float lightness) {
    float h = std::fmod(kBaseHue + hueRotation, 360.0f);
    // fmod keeps the sign: a rotation of -300 gives -90, which becomes 270.
    if (h < 0) h += 360;
    h /= 360;
    float s = std::clamp(kBaseSaturation * saturation, 0.0f, 1.0f);
    float l = std::clamp(kBaseLightness + lightness * 0.6f, 0.05f, 0.95f);
    if (s <= 0) return {l, l, l, 1};
    float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    float p = 2 * l - q;
    return {hueToChannel(p, q, h + 1.0f / 3), hueToChannel(p, q, h), hueToChannel(p, q, h - 1.0f / 3), 1};
}

engine::Color GroupTint::colourFor(const engine::GameObject& object, engine::Color own) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        auto* group = o->getComponent<appearance::SpriteGroupTint>();
        if (!group || !group->element) continue;
        const auto& m = *group->element;
        engine::Color tint = fromMatrix(m.hueRotation, m.saturation, m.lightness);
        return {tint.r * own.r, tint.g * own.g, tint.b * own.b, own.a};
    }
    return own;
}

engine::Color GroupTint::imageColour(const engine::GameObject& object, engine::Color own) {
    auto* material = object.getComponent<appearance::ColorHSV>();
    if (!material || !material->enabled()) return own;
    const auto& a = material->hsvaAdjust;
    // Saturation is stored as an offset, so 0 means factor 1.
    engine::Color tint = fromMatrix(a[0] / kMaterialHueScale, a[1] + 1.0f, a[2] / kMaterialLightnessScale);
    return {tint.r * own.r, tint.g * own.g, tint.b * own.b, own.a};
}

}  // namespace jelly::render
