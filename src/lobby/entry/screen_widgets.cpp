/*
 * Gives the lobby's screens one place to build their objects, by forwarding to the engine's screen
 * builder with the lobby's own argument order and defaults. Most calls only pass their arguments
 * on, while the button and the input field also fix a font size and a text colour. Each call
 * returns a reference to what was built, so the caller can attach listeners or children to it.
 */
#include "lobby/entry/screen_widgets.h"

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

// The parent comes last here because it is optional: without one the screen becomes a root. The
// builder takes it second, so the arguments are reordered on the way.
engine::GameObject& ScreenWidgets::fullScreen(engine::Scene& scene, std::string_view name,
                                              engine::Color color, int drawOrder,
                                              engine::GameObject* parent) {
    return engine::ScreenBuilder::fullScreen(scene, parent, name, color, drawOrder);
}

engine::GameObject& ScreenWidgets::panel(engine::Scene& scene, engine::GameObject& parent,
                                         std::string_view name, engine::Vec2 size, engine::Vec2 position,
                                         engine::Color color) {
    return engine::ScreenBuilder::panel(scene, parent, name, size, position, color);
}

// Returns the text component and not its object, so the caller can change the wording later.
engine::Text& ScreenWidgets::label(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                   const std::string& text, float fontSize, engine::Vec2 size,
                                   engine::Vec2 position, engine::Color color) {
    return engine::ScreenBuilder::label(scene, parent, name, text, fontSize, size, position, color);
}

// The caption is fixed at size 30 in the lobby's ink colour; the colour argument is for the
// button's image.
engine::Button& ScreenWidgets::button(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                      const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                                      engine::Color color) {
    return engine::ScreenBuilder::button(scene, parent, name, caption, 30, size, position, color, ink);
}

// Assembled from a bare placed object, since it needs two components. The text starts empty and is
// added before the field, in a near-black colour instead of the white ink used for labels. The
// placeholder goes to the field, so it is never part of the typed text.
engine::InputField& ScreenWidgets::input(engine::Scene& scene, engine::GameObject& parent,
                                         std::string_view name, const std::string& placeholder,
                                         engine::Vec2 size, engine::Vec2 position) {
    auto& o = engine::ScreenBuilder::placed(scene, &parent, name, size, position);
    o.addComponent<engine::Text>(std::string(), 34, engine::Color{0.1f, 0.1f, 0.15f, 1});
    return o.addComponent<engine::InputField>(placeholder);
}

}  // namespace jelly::lobby
