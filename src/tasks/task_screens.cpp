#include "tasks/task_screens.h"

#include "core/screen_guards.h"
#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::tasks {

using engine::Theme;

MiniGameFrame TaskScreens::miniGameFrame(const engine::ScreenBuilder& ui, engine::GameObject* parent,
                                         std::string_view name, const std::string& title,
                                         engine::ScreenLayer layer) {
    auto& root = ui.cover(parent, name, Theme::shade, layer);
    root.setTag(std::string(core::ScreenTags::Task));
    auto& win = ui.panel(&root, "Window", engine::at({0, 0}, windowSize), Theme::window);
    auto& heading =
        ui.boldText(&win, "Title", engine::at({0, 220}, {700, 50}), title, Theme::FontSize::large);
    return {root.id(), win.id(), heading.gameObject().id()};
}

engine::ObjectId TaskScreens::hint(const engine::ScreenBuilder& ui, engine::GameObject& window,
                                   const std::string& text, float y, float width) {
    return ui.text(&window, "Hint", engine::at({0, y}, {width, 36}), text, engine::Theme::FontSize::note)
        .gameObject()
        .id();
}

// The default offset, 338 by 218, is 42 short of half the window, 380 by 260, on both axes.
engine::Button& TaskScreens::closeControl(const engine::ScreenBuilder& ui, engine::GameObject& window,
                                          std::string_view name, engine::Vec2 offset) {
    return ui.button(&window, name, engine::at(offset, Theme::closeButton), "X", Theme::FontSize::control,
                     Theme::danger);
}

}  // namespace jelly::tasks
