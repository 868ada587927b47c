#pragma once

namespace jelly::engine {
class Client;
class GameObject;
}  // namespace jelly::engine

namespace jelly::appearance {

// Colours the small head pictures that screens show (chat, notices, votes) in a player's colour.
class PortraitTint {
  public:
    // Gives the object's image the colouring material for the colour number; an unknown colour changes
    // nothing.
    static void tintPortrait(engine::Client& client, int colour, engine::GameObject& object);
};

}  // namespace jelly::appearance
