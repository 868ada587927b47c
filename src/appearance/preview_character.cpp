#include "appearance/preview_character.h"

#include <string>

#include "appearance/preview_looks.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/image.h"

namespace jelly::appearance {

PreviewLooks& PreviewCharacter::build(const engine::ScreenBuilder& ui, engine::GameObject& parent,
                                      std::string_view name, engine::Place place) {
    using engine::at;
    const engine::Vec2 size = place.size;
    auto& root = ui.node(&parent, name, place);
    const std::string n(name);
    auto& body = ui.image(&root, n + "Body", at({0, 0}, size), "jelly_body", engine::Color{});
    // The body is a tinted group, as the avatar's is, so it takes the colour presets; the heads are the same
    // jelly and sit in it, the hat keeps its own colours and sits beside it.
    body.addComponent<SpriteGroupTint>();
    auto& head = ui.image(&body, n + "Head", at({0, 0}, size), "Blue Head/normal", engine::Color{});
    auto& special = ui.image(&body, n + "HeadSpecial", at({0, 0}, size), "", engine::Color{});
    auto& hat = ui.image(&root, n + "Hat", at({0, size.y * 0.5f}, {size.x * 0.8f, size.y * 0.5f}), "",
                         engine::Color{});
    for (auto* part : {&body, &head, &special, &hat})
        part->getComponent<engine::Image>()->raycastTarget = false;
    special.getComponent<engine::Image>()->setEnabled(false);
    hat.getComponent<engine::Image>()->setEnabled(false);
    auto& menu = root.addComponent<PreviewLooks>();
    menu.headImage = head.id();
    menu.specialHeadImage = special.id();
    menu.hatImage = hat.id();
    menu.bodyTint = body.id();
    return menu;
}

}  // namespace jelly::appearance
