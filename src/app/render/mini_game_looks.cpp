#include "app/render/mini_game_looks.h"

#include <iterator>

#include "core/mini_game.h"

namespace jelly::render {

namespace {

struct LooksRow {
    int miniGameId;
    MiniGameLooks::Adder add;
};
using Id = core::SpecialTaskIds;
constexpr LooksRow kLooks[] = {
    {1, &addCrowbarLooks},
    {2, &addCableLooks},
    {3, &addInitialiserLooks},
    {4, &addThemeOnlyLooks},
    {5, &addThemeOnlyLooks},
    {6, &addStabiliserLooks},
    {7, &addMicrobeLooks},
    {8, &addClockLooks},
    {Id::ElectricityRepair, &addFuseBoxLooks},
    {Id::TeleportRepair, &addCleanLooks},
};

constexpr const LooksRow* rowFor(int id) {
    for (const auto& r : kLooks)
        if (r.miniGameId == id) return &r;
    return nullptr;
}

constexpr bool everyMiniGameHasOneEntry() {
    for (const auto& m : core::kMiniGames)
        if (!rowFor(m.id)) return false;
    for (const auto& r : kLooks)
        if (!core::findMiniGame(r.miniGameId)) return false;
    return std::size(kLooks) == core::kMiniGames.size();
}
static_assert(everyMiniGameHasOneEntry(), "a mini-game has no looks entry, or an entry has no mini-game row");

}  // namespace

MiniGameLooks::Adder MiniGameLooks::adderFor(int miniGameId) {
    const auto* row = rowFor(miniGameId);
    return row ? row->add : nullptr;
}

void addThemeOnlyLooks(SpriteLooks&) {}

void addMiniGameLooks(SpriteLooks& looks) {
    for (const auto& game : core::kMiniGames) MiniGameLooks::adderFor(game.id)(looks);
}

}  // namespace jelly::render
