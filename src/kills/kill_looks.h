#pragma once

namespace jelly::engine {
class GameObject;
}

namespace jelly::kills {

// The colours of the death: the body's tint, the victim's own colour again, and the local marker dot.
class KillLooks {
  public:
    // Tints the body's jelly with the preset of the colour number.
    static void tintBody(engine::GameObject& jelly, int colour);
    // Draws the avatar's player's colour on the avatar again.
    static void recolour(engine::GameObject& avatar);
    // Hides and removes the avatar's marker dot.
    static void removeMarkerDot(engine::GameObject& avatar);
};

}  // namespace jelly::kills
