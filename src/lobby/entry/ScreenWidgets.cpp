/*
 * Builds the basic pieces of the lobby's screens in code: each function creates a scene object,
 * gives it a rectangle and adds the components that make it a backdrop, panel, label, button or
 * input field. The sized widgets share placed for the object and its rectangle, while fullScreen
 * sets up its own because it fills the area instead of taking a size. Panels return the object, so
 * that children can be put under it; the other widgets return the component a caller goes on to
 * configure.
 */
#include "lobby/entry/ScreenWidgets.h"

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

namespace {
// Creates the object with its rectangle but nothing visible; the caller adds the image or text.
engine::GameObject& placed(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                           engine::Vec2 size, engine::Vec2 position) {
    auto& o = scene.createObject(std::string(name), parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return o;
}
}  // namespace

engine::GameObject& ScreenWidgets::fullScreen(engine::Scene& scene, std::string_view name,
                                              engine::Color color, int drawOrder,
                                              engine::GameObject* parent) {
    // The parent is a pointer here, unlike in the other widgets, so a screen can also be created
    // with none.
    auto& o = scene.createObject(std::string(name), parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.fill();
    // The draw order is set only for full screens; the sized widgets leave their rectangle's own
    // default.
    rt.drawOrder = drawOrder;
    o.addComponent<engine::Image>("panel", color);
    return o;
}

engine::GameObject& ScreenWidgets::panel(engine::Scene& scene, engine::GameObject& parent,
                                         std::string_view name, engine::Vec2 size, engine::Vec2 position,
                                         engine::Color color) {
    auto& o = placed(scene, &parent, name, size, position);
    o.addComponent<engine::Image>("panel", color);
    return o;
}

engine::Text& ScreenWidgets::label(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                   const std::string& text, float fontSize, engine::Vec2 size,
                                   engine::Vec2 position, engine::Color color) {
    auto& o = placed(scene, &parent, name, size, position);
    return o.addComponent<engine::Text>(text, fontSize, color);
}

engine::Button& ScreenWidgets::button(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                      const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                                      engine::Color color) {
    auto& o = placed(scene, &parent, name, size, position);
    o.addComponent<engine::Image>("panel", color);
    // Background, caption and button all sit on one object, so hiding or destroying that object
    // takes the whole button with it. The caption's size and colour are fixed here; the colour
    // passed in is for the background.
    auto& text = o.addComponent<engine::Text>(caption, 30, ink);
    text.bold = true;
    return o.addComponent<engine::Button>();
}

engine::InputField& ScreenWidgets::input(engine::Scene& scene, engine::GameObject& parent,
                                         std::string_view name, const std::string& placeholder,
                                         engine::Vec2 size, engine::Vec2 position) {
    auto& o = placed(scene, &parent, name, size, position);
    // The text begins empty with a fixed dark colour, and the placeholder goes to the input field,
    // so it is not mistaken for typed content.
    o.addComponent<engine::Text>(std::string(), 34, engine::Color{0.1f, 0.1f, 0.15f, 1});
    return o.addComponent<engine::InputField>(placeholder);
}

}  // namespace jelly::lobby
