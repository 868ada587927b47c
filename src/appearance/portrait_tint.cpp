#include "appearance/portrait_tint.h"

#include <string>

#include "appearance/color_hsv.h"
#include "appearance/color_presets.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"

namespace jelly::appearance {

namespace {

// The shader's value scale is twice as strong for the darkest preset, which would otherwise look washed out.
constexpr float kHueScale = 0.00277f;
constexpr float kLightnessScale = 1.75f;
constexpr float kDarkLightnessScale = 3.5f;
constexpr float kDarkLightness = -0.14f;

}  // namespace

void PortraitTint::tintPortrait(engine::Client& client, int colour, engine::GameObject& object) {
    const ColorPreset* p = ColorPresets::presetFor(client, colour);
    if (!p) {
        client.log().warning("AddMatrix: no colour " + std::to_string(colour) + "; picture left as it was.");
        return;
    }
    // The engine cannot take a component off an object, so a colour matrix is switched off instead.
    for (auto* m : object.getComponents<SpriteGroupTint>()) m->setEnabled(false);
    // One material per picture: a second call recolours it rather than stacking materials.
    auto* hsv = object.getComponent<ColorHSV>();
    if (!hsv) hsv = &object.addComponent<ColorHSV>();
    hsv->shader = ColorHSV::shaderName;
    const float k = p->lightness == kDarkLightness ? kDarkLightnessScale : kLightnessScale;
    hsv->hsvaAdjust = {p->hueRotation * kHueScale, p->saturation - 1.0f, p->lightness * k, 0.0f};
}

}  // namespace jelly::appearance
