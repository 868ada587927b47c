#pragma once

#include <string_view>

namespace jelly::kills {

// The kind of a shot: only `impostor` kills; `fake` belongs to a game mode that is not built.
enum class BulletType { impostor = 0, fake = 1 };

// The type's name as the log writes it.
constexpr std::string_view bulletTypeName(BulletType t) {
    return t == BulletType::impostor ? "impostor" : "fake";
}

}  // namespace jelly::kills
