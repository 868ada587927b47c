#include "appearance/sprite_group_tint.h"

#include "platform/engine/client.h"

namespace jelly::appearance {

namespace {

struct LastColorMatrix {
    ColorMatrixNow* colorMatrixNow = nullptr;
};

ColorMatrixNow*& slot(engine::Client& client) {
    return client.state().get<LastColorMatrix>().colorMatrixNow;
}

}  // namespace

void ColorMatrixNow::start() {
    registration_.claim(client(), &slot, *this);
}

ColorMatrixNow* ColorMatrixNow::colorMatrixNow(engine::Client& client) {
    return slot(client);
}

ColorMatrixElement* ColorMatrixNow::matrix() {
    if (!element || element->name != "Matrix") return nullptr;
    return &*element;
}

void ColorMatrixNow::changeColor(const ColorPreset& preset) {
    auto* m = matrix();
    if (!m) return;
    m->hueRotation = preset.hueRotation;
    m->lightness = preset.lightness;
    m->saturation = preset.saturation;
}

}  // namespace jelly::appearance
