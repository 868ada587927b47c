/*
 * Reads leading digits by explicit length, so "12a" gives 12, while "-3" parses but yields the
 * fallback.
 */
#include "app/render/look_variant.h"

#include <charconv>

namespace jelly::render {

int variantNumber(std::string_view variant, int fallback) {
    int n = 0;
    const auto read = std::from_chars(variant.data(), variant.data() + variant.size(), n);
    return read.ec == std::errc{} && n > 0 ? n : fallback;
}

}  // namespace jelly::render
