#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace jelly::engine {
class Button;
class GameObject;
class InputField;
class Scene;
class Text;
}  // namespace jelly::engine

namespace jelly::lobby {

// Builds the lobby's screen objects on the 1280x720 canvas; positions are from the parent's centre, y up.
class ScreenWidgets {
  public:
    // The lobby's colours, so every screen looks of one piece.
    static constexpr engine::Color background{0.09f, 0.11f, 0.20f, 1};
    static constexpr engine::Color panelColor{0.16f, 0.19f, 0.32f, 0.97f};
    static constexpr engine::Color backdrop{0, 0, 0, 0.6f};
    static constexpr engine::Color accent{0.35f, 0.78f, 0.55f, 1};
    static constexpr engine::Color secondary{0.36f, 0.56f, 0.95f, 1};
    static constexpr engine::Color warning{0.92f, 0.38f, 0.38f, 1};
    static constexpr engine::Color ink{1, 1, 1, 1};
    static constexpr engine::Color mutedInk{0.78f, 0.82f, 0.92f, 1};

    // A root that covers the whole canvas, drawn at drawOrder, with a plain image of that colour.
    static engine::GameObject& fullScreen(engine::Scene& scene, std::string_view name, engine::Color color,
                                          int drawOrder, engine::GameObject* parent = nullptr);
    // A coloured rectangle of a size at a position.
    static engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                     engine::Vec2 size, engine::Vec2 position, engine::Color color);
    // A text of a size at a position.
    static engine::Text& label(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                               const std::string& text, float fontSize, engine::Vec2 size,
                               engine::Vec2 position, engine::Color color = ink);
    // A button with a coloured image and a caption.
    static engine::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                  const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                                  engine::Color color);
    // A text field with a placeholder.
    static engine::InputField& input(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                     const std::string& placeholder, engine::Vec2 size,
                                     engine::Vec2 position);
};

}  // namespace jelly::lobby
