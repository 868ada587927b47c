#pragma once

#include <string_view>

namespace jelly::render {

// The number a look's variant names, counted from 1 ("3" for the look "hat:3"); `fallback` when the variant
// does not start with a positive number (empty, "0", a word, or too long to be one).
int variantNumber(std::string_view variant, int fallback);

}  // namespace jelly::render
