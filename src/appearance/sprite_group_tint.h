#pragma once

#include <optional>
#include <string>

#include "appearance/color_preset.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::appearance {

// One named element of a colour matrix: the tint that the renderer applies to a group of sprites.
struct ColorMatrixElement {
    std::string name = "Matrix";
    float hueRotation = 0;
    float lightness = 0;
    float saturation = 1;
};

// The tint of a group of sprites (an avatar's body or jelly form), set from a colour preset.
class SpriteGroupTint : public engine::Component {
  public:
    void start() override;
    // Tints the group with the preset; does nothing when the group has no "Matrix" element.
    void changeColor(const ColorPreset& preset);
    // The element named "Matrix", if the group has one.
    ColorMatrixElement* matrix();
    // The group started last on this client, or nullptr.
    static SpriteGroupTint* current(engine::Client& client);

    // The group's elements; a group built without one cannot be tinted.
    std::optional<ColorMatrixElement> element = ColorMatrixElement{};

  private:
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<SpriteGroupTint> registration_;
};

}  // namespace jelly::appearance
