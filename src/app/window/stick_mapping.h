#pragma once

#include <SDL.h>

#include <optional>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace jelly::window {

// Which movement directions the keyboard holds (WASD or arrows).
struct HeldDirections {
    bool up = false, down = false, left = false, right = false;
};

// How the keyboard and mouse become the game's two sticks and keys.
class StickMapping {
  public:
    // Below this share of full reach the mouse aims nowhere, so a resting pointer near the avatar is still.
    static constexpr float kDeadZone = 0.12f;
    // The share of the window's shorter side at which the aim reaches full length.
    static constexpr float kReach = 0.35f;

    // The movement stick: one unit long in any held direction, diagonals included; opposite keys cancel.
    static engine::Vec2 leftStick(HeldDirections held);
    // The aiming stick from the pointer's offset to the window centre, in window pixels with y down.
    static engine::Vec2 rightStick(engine::Vec2 offsetPixels, int windowWidth, int windowHeight);
    // The game key for a keyboard key; nothing for keys the game does not read.
    static std::optional<engine::Key> gameKey(SDL_Keycode key);
    // Marks a movement key as held or released in the set; false when the key moves nothing.
    static bool setDirection(HeldDirections& held, SDL_Keycode key, bool down);
};

}  // namespace jelly::window
