#include "tasks/task_screens.h"

#include "core/screen_guards.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"

namespace jelly::tasks {

namespace {
constexpr std::string_view kWindow = "Window";
}  // namespace

engine::GameObject& TaskScreens::miniGameRoot(engine::Scene& scene, engine::GameObject* parent,
                                              std::string_view name, const std::string& title,
                                              int drawOrder) {
    auto& root = scene.createObject(std::string(name), parent);
    root.setTag(std::string(core::ScreenTags::Task));
    auto& rt = root.addComponent<engine::RectTransform>();
    rt.fill();
    rt.drawOrder = drawOrder;
    root.addComponent<engine::Image>("panel", shade);
    auto& win = panel(scene, root, kWindow, {760, 520}, {0, 0}, frame);
    label(scene, win, "Title", title, 34, {700, 50}, {0, 220}).bold = true;
    return root;
}

engine::GameObject& TaskScreens::window(engine::GameObject& root) {
    auto* w = root.findChild(std::string(kWindow));
    return w ? *w : root;
}

engine::GameObject& TaskScreens::panel(engine::Scene& scene, engine::GameObject& parent,
                                       std::string_view name, engine::Vec2 size, engine::Vec2 position,
                                       engine::Color color) {
    return engine::ScreenBuilder::panel(scene, parent, name, size, position, color);
}

engine::Text& TaskScreens::label(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                 const std::string& text, float fontSize, engine::Vec2 size,
                                 engine::Vec2 position) {
    return engine::ScreenBuilder::label(scene, parent, name, text, fontSize, size, position, ink);
}

engine::Button& TaskScreens::button(engine::Scene& scene, engine::GameObject& parent, std::string_view name,
                                    const std::string& caption, engine::Vec2 size, engine::Vec2 position,
                                    engine::Color color) {
    return engine::ScreenBuilder::button(scene, parent, name, caption, 28, size, position, color, ink);
}

}  // namespace jelly::tasks
