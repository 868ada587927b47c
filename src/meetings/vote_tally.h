#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace jelly::meetings {

// One counted vote of the reveal: the voted avatar (-1 for a skip) and, for a vote for a player, the seat
// ("SpawnID") of that player.
struct CountedVote {
    std::int32_t voted = -1;
    int seat = -1;
};

// The count of one reveal and what the host makes of it.
struct VoteTally {
    static constexpr int kSkip = 10;

    // Per seat 0..9, then the skip votes at index 10.
    std::array<int, 11> counts{};
    // Voted avatar (-1 skip) -> votes.
    std::map<std::int32_t, int> perTarget;
    int best = 0;
    int top = 0;

    // Adds one vote (a vote for a player with a seat outside 0..9 counts for its target only).
    void add(const CountedVote& v);
    // The best slot: the highest count, given to the skip votes when a seat only equals them.
    void findBest();
    // The host's verdict: true when the top count is shared, skips lead, or nobody voted.
    bool forceNoVote() const;
    // The avatar the host ejects, or nothing for a void vote.
    std::optional<std::int32_t> ejected() const;
    // The number of different targets (a skip counting as one).
    int targets() const { return static_cast<int>(perTarget.size()); }

    // Counts a whole list of votes and finds the best slot.
    static VoteTally of(const std::vector<CountedVote>& votes);
};

}  // namespace jelly::meetings
