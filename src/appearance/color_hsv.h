#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"

namespace jelly::appearance {

// A screen image's colouring material: the shader, its texture and its hue/saturation/lightness vector.
class ColorHSV : public engine::Component {
  public:
    static constexpr const char* shaderName = "Custom/HSVRangeShader";

    // Takes the image's sprite as the material's texture.
    void start() override;

    std::string shader = shaderName;
    // "_MainTex"
    std::string mainTex;
    // "_HSVAAdjust": hue, saturation, value adjustments and alpha.
    std::array<float, 4> hsvaAdjust{};
};

}  // namespace jelly::appearance
