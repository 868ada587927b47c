#include "appearance/sprite_group_tint.h"

#include "platform/engine/client.h"

namespace jelly::appearance {

namespace {

struct LastColorMatrix {
    SpriteGroupTint* current = nullptr;
};

SpriteGroupTint*& slot(engine::Client& client) {
    return client.state().get<LastColorMatrix>().current;
}

}  // namespace

void SpriteGroupTint::start() {
    registration_.claim(client(), &slot, *this);
}

SpriteGroupTint* SpriteGroupTint::current(engine::Client& client) {
    return slot(client);
}

ColorMatrixElement* SpriteGroupTint::matrix() {
    if (!element || element->name != "Matrix") return nullptr;
    return &*element;
}

void SpriteGroupTint::changeColor(const ColorPreset& preset) {
    auto* m = matrix();
    if (!m) return;
    m->hueRotation = preset.hueRotation;
    m->lightness = preset.lightness;
    m->saturation = preset.saturation;
}

}  // namespace jelly::appearance
