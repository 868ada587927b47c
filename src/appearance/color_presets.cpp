#include "appearance/color_presets.h"

#include "platform/engine/client.h"

namespace jelly::appearance {

namespace {

// Where the registered presets object lives on each client.
struct PresetsRegistry {
    ColorPresets* instance = nullptr;
};

ColorPresets*& slot(engine::Client& client) {
    return client.state().get<PresetsRegistry>().instance;
}

// Hue rotations are measured from the base look's blue (about 210 degrees): yellow sits at 55, red at 0, etc.
// Saturation and lightness separate the pale and the dark colours from their neighbours on the wheel.
constexpr std::array<ColorPreset, ColorPresets::count> kPresets = {{
    {205.0f, 1.15f, 0.10f},   // 1 Amarillo: warm yellow, a touch brighter
    {10.0f, 1.05f, -0.05f},   // 2 Azul: the base blue, slightly deeper
    {-15.0f, 0.85f, 0.25f},   // 3 Azul claro: sky blue
    {0.0f, 0.0f, 0.45f},      // 4 Blanco: no colour, bright
    {180.0f, 0.55f, -0.28f},  // 5 Cafe: orange with little saturation, darkened
    {70.0f, 1.0f, 0.0f},      // 6 Morado: purple
    {178.0f, 1.25f, 0.02f},   // 7 Naranja: strong orange
    {0.0f, 0.1f, -0.55f},     // 8 Negro: nearly grey, very dark
    {150.0f, 1.2f, -0.02f},   // 9 Rojo: red
    {270.0f, 1.0f, 0.05f},    // 10 Verde: fresh green
    {290.0f, 0.9f, -0.14f},   // 11 Verde Oscuro: bluish green, dark
}};

}  // namespace

const std::array<ColorPreset, ColorPresets::count>& ColorPresets::defaults() {
    return kPresets;
}

void ColorPresets::awake() {
    registration_.claim(client(), &slot, *this);
}

const ColorPreset* ColorPresets::presetOf(int n) const {
    if (n < 1 || n > count) return nullptr;
    return &colors[static_cast<size_t>(n - 1)];
}

ColorPresets* ColorPresets::instance(engine::Client& client) {
    return slot(client);
}

const ColorPreset* ColorPresets::presetFor(engine::Client& client, int n) {
    if (auto* p = instance(client)) return p->presetOf(n);
    if (n < 1 || n > count) return nullptr;
    return &kPresets[static_cast<size_t>(n - 1)];
}

}  // namespace jelly::appearance
