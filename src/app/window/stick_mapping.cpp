/*
 * Turns held keys and the pointer's position into stick vectors, and SDL keycodes into game keys.
 * The functions keep no state: the caller owns the HeldDirections that setDirection updates and
 * leftStick reads.
 */
#include "app/window/stick_mapping.h"

#include <algorithm>

namespace jelly::window {

engine::Vec2 StickMapping::leftStick(HeldDirections held) {
    engine::Vec2 v{static_cast<float>(held.right) - static_cast<float>(held.left),
                   static_cast<float>(held.up) - static_cast<float>(held.down)};
    // Right and up together give (1, 1), 1.414 long, which scales to about (0.707, 0.707).
    // Cancelled or absent keys give length zero, which must not be divided by.
    float len = v.length();
    return len > 0 ? v * (1 / len) : engine::Vec2{};
}

engine::Vec2 StickMapping::rightStick(engine::Vec2 offsetPixels, int windowWidth, int windowHeight) {
    // A 1280x720 window gives a reach of 252 pixels. The floor of 1 keeps the divisions below from
    // zero when a side is zero.
    float reach = kReach * static_cast<float>(std::max(1, std::min(windowWidth, windowHeight)));
    // Screen y runs down, the world's runs up.
    engine::Vec2 v{offsetPixels.x / reach, -offsetPixels.y / reach};
    float len = v.length();
    if (len < kDeadZone) return {};
    // Rescaled past the dead zone, so the aim grows from zero instead of jumping.
    float scaled = std::min(1.0f, (len - kDeadZone) / (1 - kDeadZone));
    // Only the length changes, not the direction: 126 of 252 pixels is 0.5, which becomes 0.38 /
    // 0.88, about 0.43. The dead zone check has already ruled out a zero len.
    return v * (scaled / len);
}

std::optional<engine::Key> StickMapping::gameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_e:
            return engine::Key::E;
        case SDLK_f:
            return engine::Key::F;
        case SDLK_c:
            return engine::Key::C;
        case SDLK_r:
            return engine::Key::R;
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Return;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        default:
            return std::nullopt;
    }
}

// The result says whether the key is a movement key, for presses and releases alike.
bool StickMapping::setDirection(HeldDirections& held, SDL_Keycode key, bool down) {
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            held.up = down;
            return true;
        case SDLK_s:
        case SDLK_DOWN:
            held.down = down;
            return true;
        case SDLK_a:
        case SDLK_LEFT:
            held.left = down;
            return true;
        case SDLK_d:
        case SDLK_RIGHT:
            held.right = down;
            return true;
        default:
            return false;
    }
}

}  // namespace jelly::window
