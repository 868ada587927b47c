#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace jelly::engine {

class Button;
class GameObject;
class Scene;
class Text;

// Small builders for screen objects on the 1280x720 canvas, shared by every screen of the game; positions are
// from the parent's centre, y up.
class ScreenBuilder {
  public:
    // An object with a rectangle of a size at a position.
    static GameObject& placed(Scene& scene, GameObject* parent, std::string_view name, Vec2 size,
                              Vec2 position);
    // A root covering the whole canvas at a draw order, filled with a plain colour.
    static GameObject& fullScreen(Scene& scene, GameObject* parent, std::string_view name, Color color,
                                  int drawOrder);
    // A coloured rectangle.
    static GameObject& panel(Scene& scene, GameObject& parent, std::string_view name, Vec2 size,
                             Vec2 position, Color color);
    // A text.
    static Text& label(Scene& scene, GameObject& parent, std::string_view name, const std::string& text,
                       float fontSize, Vec2 size, Vec2 position, Color color);
    // A button: a coloured rectangle with a bold caption.
    static Button& button(Scene& scene, GameObject& parent, std::string_view name, const std::string& caption,
                          float captionSize, Vec2 size, Vec2 position, Color color, Color ink);
};

}  // namespace jelly::engine
