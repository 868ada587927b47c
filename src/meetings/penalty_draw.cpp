/*
 * Picks one qualifying candidate by repeated random passes over the list in order, with the first
 * qualifying one as the fallback.
 */
#include "meetings/penalty_draw.h"

#include <algorithm>

#include "meetings/meeting_tunables.h"
#include "platform/engine/random.h"

namespace jelly::meetings {

std::optional<std::int32_t> PenaltyDraw::choose(const std::vector<std::int32_t>& candidates,
                                                const std::function<bool(std::int32_t)>& qualifies,
                                                engine::Random& random) {
    std::vector<std::int32_t> eligible;
    for (auto c : candidates)
        if (qualifies(c)) eligible.push_back(c);
    if (eligible.empty()) return std::nullopt;
    // The die is rolled before the candidate is tested, so one who does not qualify still uses up
    // a random number.
    for (int pass = 0; pass < MeetingTunables::drawPasses; ++pass)
        for (auto c : candidates)
            if (random.range(0, MeetingTunables::drawSides) == MeetingTunables::drawSides - 1 && qualifies(c))
                return c;
    return eligible.front();
}

}  // namespace jelly::meetings
