#include "avatar/avatar_relative_order.h"

#include "avatar/avatar_statics.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::avatar {

void AvatarRelativeOrder::update() {
    // The drawing order matters only to a screen somebody looks at.
    if (!client().screenDrawn()) return;
    auto* item = spriteItem ? scene().findById(spriteItem) : nullptr;
    auto* renderer = item ? item->getComponent<engine::SpriteRenderer>() : nullptr;
    const auto character = avatarStatics(client()).character;
    auto* avatar = character ? scene().findById(character) : nullptr;
    if (!renderer || !avatar) return;
    renderer->sortingOrder =
        gameObject().position().y > avatar->position().y ? sortingBehind : sortingInFront;
}

}  // namespace jelly::avatar
