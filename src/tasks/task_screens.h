#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace jelly::engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace jelly::engine

namespace jelly::tasks {

// Builds the pieces of the task screens on the 1280x720 canvas: the mini-game frame, panels, labels, buttons.
class TaskScreens {
  public:
    // Colours of the task screens.
    static constexpr engine::Color shade{0.02f, 0.03f, 0.08f, 0.55f};
    static constexpr engine::Color frame{0.16f, 0.2f, 0.3f, 0.97f};
    static constexpr engine::Color inset{0.1f, 0.13f, 0.2f, 1};
    static constexpr engine::Color accent{0.2f, 0.75f, 0.55f, 1};
    static constexpr engine::Color closeRed{0.85f, 0.3f, 0.3f, 1};
    static constexpr engine::Color ink{0.95f, 0.96f, 1, 1};

    // A mini-game root: a dimmed full screen tagged "Task" with a framed window and a title; returns the
    // root.
    static engine::GameObject& miniGameRoot(engine::Scene& scene, engine::GameObject* parent,
                                            std::string_view name, const std::string& title, int drawOrder);
    // The framed window inside a root made by miniGameRoot.
    static engine::GameObject& window(engine::GameObject& root);
    static engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                     engine::Vec2 size, engine::Vec2 position, engine::Color color);
    static engine::Text& label(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                               const std::string& text, float fontSize, engine::Vec2 size,
                               engine::Vec2 position);
    static engine::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                  const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                                  engine::Color color);
};

}  // namespace jelly::tasks
