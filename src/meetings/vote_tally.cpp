#include "meetings/vote_tally.h"

namespace jelly::meetings {

void VoteTally::add(const CountedVote& v) {
    if (v.voted == -1)
        ++counts[kSkip];
    else if (v.seat >= 0 && v.seat < kSkip)
        ++counts[static_cast<size_t>(v.seat)];
    ++perTarget[v.voted];
}

void VoteTally::findBest() {
    best = 0;
    top = 0;
    for (int i = 0; i <= kSkip; ++i) {
        const int c = counts[static_cast<size_t>(i)];
        if (c > top) top = c, best = i;
        // A seat that only equals the skips does not win over them.
        if (i < kSkip && c >= top && c == counts[kSkip]) best = kSkip;
    }
}

bool VoteTally::forceNoVote() const {
    if (best == kSkip) return true;
    int atTop = 0;
    for (int c : counts)
        if (c >= top) ++atTop;
    return atTop >= 2;
}

std::optional<std::int32_t> VoteTally::ejected() const {
    if (perTarget.empty() || forceNoVote()) return std::nullopt;
    // The target with the most votes; on equal counts the later one in the map's order stays.
    std::int32_t chosen = 0;
    int most = -1;
    for (const auto& [target, n] : perTarget)
        if (n >= most) most = n, chosen = target;
    if (chosen == -1) return std::nullopt;
    return chosen;
}

VoteTally VoteTally::of(const std::vector<CountedVote>& votes) {
    VoteTally t;
    for (const auto& v : votes) t.add(v);
    t.findBest();
    return t;
}

}  // namespace jelly::meetings
