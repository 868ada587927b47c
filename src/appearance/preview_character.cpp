#include "appearance/preview_character.h"

#include <string>

#include "appearance/color_matrix_now.h"
#include "appearance/my_color_menu.h"
#include "platform/engine/image.h"

namespace jelly::appearance {

MyColorMenu& PreviewCharacter::build(const engine::ScreenBuilder& ui, engine::GameObject& parent,
                                     std::string_view name, engine::Place place) {
    using engine::at;
    const engine::Vec2 size = place.size;
    auto& body = ui.image(&parent, name, place, "jelly_body", engine::Color{});
    // The body is a tinted group, as the avatar's is, so it takes the colour presets.
    body.addComponent<ColorMatrixNow>();
    const std::string n(name);
    auto& head = ui.image(&body, n + "Head", at({0, 0}, size), "Blue Head/normal", engine::Color{});
    auto& special = ui.image(&body, n + "HeadSpecial", at({0, size.y * 0.1f}, {size.x * 0.8f, size.y * 0.8f}),
                             "", engine::Color{});
    auto& hat = ui.image(&body, n + "Hat", at({0, size.y * 0.5f}, {size.x * 0.8f, size.y * 0.5f}), "",
                         engine::Color{});
    for (auto* part : {&head, &special, &hat}) part->getComponent<engine::Image>()->raycastTarget = false;
    special.getComponent<engine::Image>()->setEnabled(false);
    hat.getComponent<engine::Image>()->setEnabled(false);
    auto& menu = body.addComponent<MyColorMenu>();
    menu.Head = head.id();
    menu.HeadSpecial = special.id();
    menu.sombrero = hat.id();
    menu.colorMatrix = body.id();
    return menu;
}

}  // namespace jelly::appearance
