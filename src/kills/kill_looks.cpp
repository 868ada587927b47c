#include "kills/kill_looks.h"

#include <string>

#include "appearance/avatar_looks.h"
#include "appearance/color_presets.h"
#include "appearance/sprite_group_tint.h"
#include "core/avatar_directory.h"
#include "kills/kill_names.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"

namespace jelly::kills {

void KillLooks::tintBody(engine::GameObject& jelly, int colour) {
    auto* group = jelly.getComponent<appearance::SpriteGroupTint>();
    const auto* preset = appearance::ColorPresets::presetFor(jelly.scene().client(), colour);
    if (group && preset) group->changeColor(*preset);
}

void KillLooks::recolour(engine::GameObject& avatar) {
    auto* looks = avatar.getComponent<appearance::AvatarLooks>();
    auto* s = session::GameSession::of(avatar.scene().client());
    if (!looks || !s) return;
    if (const auto* player = s->network().player(core::AvatarDirectory::playerOf(avatar)))
        looks->drawColor(*player);
}

void KillLooks::removeMarkerDot(engine::GameObject& avatar) {
    if (auto* looks = avatar.getComponent<appearance::AvatarLooks>()) {
        if (auto* o = looks->dot ? avatar.scene().findById(looks->dot) : nullptr) o->setActive(false);
        looks->removeMarkerDot();
        return;
    }
    if (auto* dot = avatar.findChild(std::string(KillNames::dot))) {
        dot->setActive(false);
        avatar.scene().destroy(*dot);
    }
}

}  // namespace jelly::kills
