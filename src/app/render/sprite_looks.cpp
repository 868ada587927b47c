#include "app/render/sprite_looks.h"

#include <algorithm>

#include "app/render/game_look_names.h"

namespace jelly::render {

SpriteLooks SpriteLooks::withDefaults() {
    SpriteLooks looks;
    addShapeLooks(looks);
    addMapLooks(looks);
    addCharacterLooks(looks);
    addEffectLooks(looks);
    addHackingLooks(looks);
    addMiniGameLooks(looks);
    addDeviceLooks(looks);
    addMeetingLooks(looks);
    return looks;
}

void SpriteLooks::add(std::string name, Look look) {
    looks_[std::move(name)] = std::move(look);
}

bool SpriteLooks::has(std::string_view name) const {
    return looks_.find(name) != looks_.end();
}

void SpriteLooks::draw(Painter& painter, std::string_view sprite, Color color, Vec2 half,
                       float corner) const {
    // Declared outside the block because sprite may end up viewing it, and the view is still read
    // further down.
    std::string resolved;
    if (!has(sprite.substr(0, sprite.find(':')))) {
        resolved = gameLookName(sprite);
        if (resolved.empty()) return;
        sprite = resolved;
    }
    auto colon = sprite.find(':');
    std::string_view base = sprite.substr(0, colon);
    std::string_view variant =
        colon == std::string_view::npos ? std::string_view{} : sprite.substr(colon + 1);
    LookArgs args{variant, color, half, corner};
    if (auto it = looks_.find(base); it != looks_.end() && it->second) {
        it->second(painter, args);
        return;
    }
    // The corner is held to the shorter half side: a half size of 30 by 8 turns a corner of 12
    // into 8.
    painter.roundedRect({-half.x, -half.y}, {half.x, half.y}, std::min(corner, std::min(half.x, half.y)),
                        color);
}

}  // namespace jelly::render
