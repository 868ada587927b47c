#pragma once

namespace jelly::appearance {

// A colour-matrix tint: hue rotation in degrees, saturation factor (1 keeps it) and lightness shift (-1..1).
struct ColorPreset {
    float hueRotation = 0;
    float saturation = 1;
    float lightness = 0;
    bool operator==(const ColorPreset&) const = default;
};

}  // namespace jelly::appearance
