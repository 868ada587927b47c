#include "app/render/look_variant.h"

#include <gtest/gtest.h>

#include <string>

namespace jelly::render {
namespace {

// The number is read from the start of the variant; anything that is not a positive number there takes the
// caller's fallback, so a microbe (fallback 1) always has a kind to index and a plain head (fallback 0) stays
// plain.
TEST(LookVariant, ReadsALeadingPositiveNumberAndFallsBackOtherwise) {
    struct Case {
        std::string variant;
        int fallback;
        int expected;
    };
    const Case cases[] = {
        {"3", 0, 3},   {"3", 1, 3},  {"12", 0, 12}, {"007", 0, 7},
        {"4/0", 1, 4}, {"", 0, 0},   {"", 1, 1},    {"0", 0, 0},
        {"0", 1, 1},   {"-2", 0, 0}, {"-2", 1, 1},  {"+2", 1, 1},
        {"hat", 0, 0}, {"x3", 1, 1}, {" 3", 1, 1},  {"99999999999999999999", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.variant + "\" fallback " + std::to_string(c.fallback));
        EXPECT_EQ(variantNumber(c.variant, c.fallback), c.expected);
    }
}

}  // namespace
}  // namespace jelly::render
