#pragma once

#include <string_view>

namespace jelly::core {

// Names of the avatar's children that the match state reaches by name, and the clips of "Sprites".
struct AvatarParts {
    static constexpr std::string_view Sprites = "Sprites";
    static constexpr std::string_view SpriterObject = "SpriterObject";
    static constexpr std::string_view SpriterObject_Dead = "SpriterObject_Dead";
    static constexpr std::string_view AnimatorObject = "AnimatorObject";
    static constexpr std::string_view AnimatorObject_Dead = "AnimatorObject_Dead";
    static constexpr std::string_view Name = "name";
    // The name labels: living (under "name"), meeting capsule (under "name") and ghost (under the ghost).
    static constexpr std::string_view nameUI = "nameUI";
    static constexpr std::string_view nameUIDead = "nameUIDead";
    static constexpr std::string_view nameUICapsule = "nameUICapsule";
    static constexpr std::string_view namesTag = "names";
    static constexpr std::string_view namesDeadTag = "NamesDead";
    static constexpr std::string_view nameCapsuleTag = "NameCapsule";
    static constexpr std::string_view CollisionDetective = "CollisionDetective";
    static constexpr std::string_view clipVanish = "anim_tp_player";
    static constexpr std::string_view clipVanishBack = "anim_tp_player_back";
};

}  // namespace jelly::core
