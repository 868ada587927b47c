#include "appearance/colors.h"

#include <array>
#include <utility>

namespace jelly::appearance {

namespace {

constexpr std::array<std::string_view, 11> kColorNames = {
    "Amarillo", "Azul",  "Azul claro", "Blanco", "Cafe",         "Morado",
    "Naranja",  "Negro", "Rojo",       "Verde",  "Verde Oscuro",
};

constexpr std::array<std::string_view, 12> kHeadLabels = {
    "oso", "conejo", "cerdo", "pollo", "reno", "cabra", "raton", "foca", "vaca", "pato", "gato", "perro",
};

// Hats whose brim must sit differently on some heads have pictures of their own for those heads
// (ears and horns push them up); every other combination uses the hat's picture for head 0.
constexpr std::array<std::pair<int, int>, 12> kHeadSpecificHats = {{
    {1, 1},
    {1, 2},
    {1, 5},
    {2, 2},
    {2, 6},
    {3, 2},
    {3, 5},
    {3, 99},
    {5, 9},
    {7, 2},
    {9, 12},
    {12, 5},
}};

}  // namespace

std::optional<std::string_view> Colors::color(int colour) {
    if (colour < firstColor || colour > lastColor) return std::nullopt;
    return kColorNames[static_cast<size_t>(colour - firstColor)];
}

std::optional<std::string_view> Colors::headLabel(int head) {
    if (head == plainHead) return std::string_view("normal");
    if (head < 1 || head > static_cast<int>(kHeadLabels.size())) return std::nullopt;
    return kHeadLabels[static_cast<size_t>(head - 1)];
}

std::string Colors::hatResource(int hat, int head) {
    return "Colores/Sombreros/" + std::to_string(hat) + "/" + std::to_string(head);
}

bool Colors::hasHatPicture(int hat, int head) {
    if (hat < 1 || hat > lastHat) return false;
    if (head == 0) return true;
    for (const auto& [h, hd] : kHeadSpecificHats)
        if (h == hat && hd == head) return true;
    return false;
}

std::string Colors::hatPicture(int hat, int head) {
    return hatResource(hat, hasHatPicture(hat, head) ? head : 0);
}

}  // namespace jelly::appearance
