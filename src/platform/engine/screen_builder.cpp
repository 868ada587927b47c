#include "platform/engine/screen_builder.h"

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"

namespace jelly::engine {

namespace {
// The sprite of a plain rectangle.
constexpr std::string_view kPanelSprite = "panel";
}  // namespace

GameObject& ScreenBuilder::node(GameObject* parent, std::string_view name, Place place) const {
    auto& o = scene_.createObject(std::string(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    // Both anchors share one point, so the size doesn't stretch with the parent. With anchor {0.5,
    // 1}, offset {0, -40} and size {200, 50} on a 1280x720 parent, the centre lies at x 640, y 680
    // from the bottom left.
    rt.anchorMin = rt.anchorMax = place.anchor;
    rt.anchoredPosition = place.offset;
    rt.sizeDelta = place.size;
    o.setLayer(kUiLayer);
    return o;
}

GameObject& ScreenBuilder::screen(GameObject* parent, std::string_view name, ScreenLayer layer) const {
    auto& o = scene_.createObject(std::string(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.fill();
    rt.drawOrder = drawOrderOf(layer);
    o.setLayer(kUiLayer);
    return o;
}

GameObject& ScreenBuilder::cover(GameObject* parent, std::string_view name, Color color,
                                 ScreenLayer layer) const {
    auto& o = screen(parent, name, layer);
    o.addComponent<Image>(std::string(kPanelSprite), color);
    return o;
}

GameObject& ScreenBuilder::stretched(GameObject& parent, std::string_view name, Color color) const {
    // A part, not a screen: it draws at its screen's layer.
    return cover(&parent, name, color, ScreenLayer::Base);
}

GameObject& ScreenBuilder::image(GameObject* parent, std::string_view name, Place place,
                                 std::string_view sprite, Color color) const {
    auto& o = node(parent, name, place);
    o.addComponent<Image>(std::string(sprite), color);
    return o;
}

GameObject& ScreenBuilder::panel(GameObject* parent, std::string_view name, Place place, Color color) const {
    return image(parent, name, place, kPanelSprite, color);
}

Text& ScreenBuilder::text(GameObject* parent, std::string_view name, Place place, std::string text,
                          float fontSize, Color color) const {
    return node(parent, name, place).addComponent<Text>(std::move(text), fontSize, color);
}

Text& ScreenBuilder::boldText(GameObject* parent, std::string_view name, Place place, std::string text,
                              float fontSize, Color color) const {
    // The parameter named text hides the method, hence the explicit this.
    auto& t = this->text(parent, name, place, std::move(text), fontSize, color);
    t.bold = true;
    return t;
}

Button& ScreenBuilder::button(GameObject* parent, std::string_view name, Place place, std::string caption,
                              float captionSize, Color color, Color ink) const {
    auto& o = panel(parent, name, place, color);
    // The caption joins the panel's Image on the same object, so no child is created for it.
    o.addComponent<Text>(std::move(caption), captionSize, ink).bold = true;
    return o.addComponent<Button>();
}

Button& ScreenBuilder::imageButton(GameObject* parent, std::string_view name, Place place,
                                   std::string_view sprite, Color color) const {
    return image(parent, name, place, sprite, color).addComponent<Button>();
}

Toggle& ScreenBuilder::toggle(GameObject* parent, std::string_view name, Place place, bool on) const {
    return node(parent, name, place).addComponent<Toggle>(on);
}

Slider& ScreenBuilder::slider(GameObject* parent, std::string_view name, Place place, float minValue,
                              float maxValue, float value) const {
    // The Slider's constructor clamps the starting value: 12 in a range of 0 to 10 starts at 10.
    // Whole-number mode stays off.
    return node(parent, name, place).addComponent<Slider>(minValue, maxValue, value);
}

InputField& ScreenBuilder::input(GameObject* parent, std::string_view name, Place place,
                                 std::string placeholder, float fontSize, Color ink) const {
    auto& o = node(parent, name, place);
    // The Text starts empty, as the placeholder goes to the InputField instead.
    o.addComponent<Text>(std::string(), fontSize, ink);
    return o.addComponent<InputField>(std::move(placeholder));
}

GameObject& ScreenBuilder::objectOf(Scene& scene, ObjectId id) {
    // The id must name an object still present in this scene; findById gives nullptr for others,
    // and the result is dereferenced directly.
    return *scene.findById(id);
}

}  // namespace jelly::engine
