#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jelly::appearance {

// The lookup tables that turn colour, head and hat numbers into picture names.
class Colors {
  public:
    static constexpr int firstColor = 1;
    static constexpr int lastColor = 11;
    static constexpr int plainHead = 99;
    static constexpr int noHat = 0;
    static constexpr int lastHat = 13;

    // The picture name of a colour number ("Amarillo" ...); nothing outside 1..11.
    static std::optional<std::string_view> color(int colour);
    // The label of a head picture ("oso" ..., "normal" for the plain head 99); nothing for unknown heads.
    static std::optional<std::string_view> headLabel(int head);
    // The resource name of a hat drawn over a head: "Colores/Sombreros/<hat>/<head>".
    static std::string hatResource(int hat, int head);
    // True when the hat has a picture of its own for that head (every hat has one for head 0).
    static bool hasHatPicture(int hat, int head);
    // The hat's picture for the head, falling back to the hat's picture for head 0.
    static std::string hatPicture(int hat, int head);
};

}  // namespace jelly::appearance
