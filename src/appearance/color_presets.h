#pragma once

#include <array>

#include "appearance/color_preset.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::engine {
class Client;
}

namespace jelly::appearance {

// The eleven jelly colours as tints of the blue base look, one per colour number, in colour-number order.
class ColorPresets : public engine::Component {
  public:
    static constexpr int count = 11;
    // The shipped presets; a scene may change its copy in `colors`.
    static const std::array<ColorPreset, count>& defaults();

    ColorPresets() : colors(defaults()) {}
    void awake() override;

    // The preset of colour number n (1..11); nullptr outside.
    const ColorPreset* presetOf(int n) const;
    // The registered scene object's preset, else the shipped one; nullptr outside 1..11.
    static const ColorPreset* presetFor(engine::Client& client, int n);
    // The object registered last on this client, or nullptr.
    static ColorPresets* instance(engine::Client& client);

    std::array<ColorPreset, count> colors;

  private:
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<ColorPresets> registration_;
};

}  // namespace jelly::appearance
