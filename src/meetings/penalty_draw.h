#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace jelly::engine {
class Random;
}

namespace jelly::meetings {

// The host's draw of the voter who pays for ejecting an innocent.
struct PenaltyDraw {
    // Walks the candidates in order, each chosen on a draw of the top side of a three-sided die, while it
    // qualifies; a pass without a choice starts another. After a bounded number of passes the first
    // qualifying candidate is taken; nothing when none qualifies, so the draw always ends.
    static std::optional<std::int32_t> choose(const std::vector<std::int32_t>& candidates,
                                              const std::function<bool(std::int32_t)>& qualifies,
                                              engine::Random& random);
};

}  // namespace jelly::meetings
