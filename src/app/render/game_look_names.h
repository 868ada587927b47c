#pragma once

#include <string>
#include <string_view>

namespace jelly::render {

// The match names its pictures as the game's art would ("jelly_body", "Blue Head/oso",
// "Colores/Sombreros/3/0"); this turns such a name into the look drawn by code ("jelly", "head:1", "hat:3").
// Empty means draw nothing; a name it does not know comes back unchanged.
std::string gameLookName(std::string_view sprite);

}  // namespace jelly::render
