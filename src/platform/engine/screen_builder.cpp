#include "platform/engine/screen_builder.h"

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::engine {

GameObject& ScreenBuilder::placed(Scene& scene, GameObject* parent, std::string_view name, Vec2 size,
                                  Vec2 position) {
    auto& o = scene.createObject(std::string(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return o;
}

GameObject& ScreenBuilder::fullScreen(Scene& scene, GameObject* parent, std::string_view name, Color color,
                                      int drawOrder) {
    auto& o = scene.createObject(std::string(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.fill();
    rt.drawOrder = drawOrder;
    o.addComponent<Image>("panel", color);
    return o;
}

GameObject& ScreenBuilder::panel(Scene& scene, GameObject& parent, std::string_view name, Vec2 size,
                                 Vec2 position, Color color) {
    auto& o = placed(scene, &parent, name, size, position);
    o.addComponent<Image>("panel", color);
    return o;
}

Text& ScreenBuilder::label(Scene& scene, GameObject& parent, std::string_view name, const std::string& text,
                           float fontSize, Vec2 size, Vec2 position, Color color) {
    return placed(scene, &parent, name, size, position).addComponent<Text>(text, fontSize, color);
}

Button& ScreenBuilder::button(Scene& scene, GameObject& parent, std::string_view name,
                              const std::string& caption, float captionSize, Vec2 size, Vec2 position,
                              Color color, Color ink) {
    auto& o = panel(scene, parent, name, size, position, color);
    o.addComponent<Text>(caption, captionSize, ink).bold = true;
    return o.addComponent<Button>();
}

}  // namespace jelly::engine
