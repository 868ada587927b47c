#pragma once

namespace jelly::menus {

// The menus' match events, fetched by type from core's MatchEventHub.

// This client's player leaves the match, by the confirmation (chosen) or the exit control.
struct MatchLeaving {
    bool chosen;
};

}  // namespace jelly::menus
