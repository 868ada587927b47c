#include "app/render/game_look_names.h"

#include <array>
#include <utility>

namespace jelly::render {

namespace {
// The heads' labels in head-number order (1 to 12).
constexpr std::array<std::string_view, 12> kHeadLabels = {
    "oso", "conejo", "cerdo", "pollo", "reno", "cabra", "raton", "foca", "vaca", "pato", "gato", "perro",
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPlainNames = {{
    {"plato", "plate"},
    {"jelly_body", "jelly"},
    {"jelly_ghost", "jelly"},
    {"jelly_shadow", "shadow"},
    // The gel and the vision circle are effects of the art; the darkness and the body already show them.
    {"jelly_gel", ""},
    {"vision_circle", ""},
    {"marker_dot", "circle"},
    {"Gelatina", "body"},
    {"gelatina", "body"},
    {"jelly_dead", "body"},
}};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string gameLookName(std::string_view sprite) {
    for (const auto& [from, to] : kPlainNames)
        if (sprite == from) return std::string(to);
    if (constexpr std::string_view hats = "Colores/Sombreros/"; startsWith(sprite, hats)) {
        std::string_view rest = sprite.substr(hats.size());
        std::string_view number = rest.substr(0, rest.find('/'));
        return number.empty() || number == "0" ? std::string() : "hat:" + std::string(number);
    }
    // A player's face in a list, "Colores/Slime/<colour>/Cabeza": the jelly, tinted by the face's colour.
    if (constexpr std::string_view slime = "Colores/Slime/"; startsWith(sprite, slime)) return "jelly";
    // Heads: "<colour> Head/<label>"; the plain head ("normal") is the body itself.
    if (auto slash = sprite.find(" Head/"); slash != std::string_view::npos) {
        std::string_view label = sprite.substr(slash + 6);
        for (size_t i = 0; i < kHeadLabels.size(); ++i)
            if (label == kHeadLabels[i]) return "head:" + std::to_string(i + 1);
        return {};
    }
    return std::string(sprite);
}

}  // namespace jelly::render
