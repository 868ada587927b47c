#include "appearance/color_matrix_now.h"

#include "platform/engine/client.h"

namespace jelly::appearance {

namespace {

struct LastColorMatrix {
    ColorMatrixNow* colorMatrixNow = nullptr;
};

}  // namespace

void ColorMatrixNow::start() {
    client().state().get<LastColorMatrix>().colorMatrixNow = this;
}

void ColorMatrixNow::onDestroy() {
    auto& last = client().state().get<LastColorMatrix>();
    if (last.colorMatrixNow == this) last.colorMatrixNow = nullptr;
}

ColorMatrixNow* ColorMatrixNow::colorMatrixNow(engine::Client& client) {
    const auto* last = client.state().find<LastColorMatrix>();
    return last ? last->colorMatrixNow : nullptr;
}

ColorMatrixElement* ColorMatrixNow::matrix() {
    // An element with another name counts as absent, so changeColor leaves its values untouched.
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
