#include "bots/mini_game_solvers.h"

#include <optional>
#include <string>

#include "bots/cable_solver.h"
#include "bots/clean_solver.h"
#include "bots/clock_solver.h"
#include "bots/crowbar_solver.h"
#include "bots/fuse_solver.h"
#include "bots/initialiser_solver.h"
#include "bots/microbe_solver.h"
#include "bots/numbers_solver.h"
#include "bots/password_solver.h"
#include "bots/stabiliser_solver.h"
#include "core/mini_game.h"

namespace jelly::bots {

namespace {

using Pace = ScreenSolver::Pace;

// Hands that keep their own timing and are asked at every look.
template <class Hands>
class EveryLook final : public ScreenSolver {
  public:
    Pace pace() const override { return Pace::everyLook; }
    bool step(const BotView& view, BotContext& c, engine::GameObject& root) override {
        return hands_.step(view, c, root);
    }

  private:
    Hands hands_;
};

// A repair played with the finger at every look once the screen is read.
template <class Hands>
class AfterReading final : public ScreenSolver {
  public:
    Pace pace() const override { return Pace::afterReading; }
    bool step(const BotView&, BotContext& c, engine::GameObject& root) override {
        return hands_.step(root, c);
    }
    void reset(BotContext& c) override { hands_.reset(c); }

  private:
    Hands hands_;
};

// A panel that says which control to press next; pressed at the pace of a person's presses.
template <std::optional<std::string> (*next)(const engine::GameObject&)>
class Pressing final : public ScreenSolver {
  public:
    Pace pace() const override { return Pace::pressPace; }
    bool step(const BotView&, BotContext& c, engine::GameObject& root) override {
        const auto control = next(root);
        if (!control) return false;
        if (!control->empty()) c.controls.press(*control);
        return true;
    }
};

// The initialiser is pressed at the same pace but leaves its screen to wait for the device elsewhere.
class InitialiserPressing final : public ScreenSolver {
  public:
    Pace pace() const override { return Pace::pressPace; }
    bool step(const BotView& view, BotContext& c, engine::GameObject& root) override {
        const auto control = hands_.next(root, view);
        if (!control) return false;
        if (!control->empty()) c.controls.press(*control);
        return true;
    }
    bool awayFrom(engine::Vec2 station, double now) const override { return hands_.awayFrom(station, now); }

  private:
    InitialiserSolver hands_;
};

struct SolverRow {
    int miniGameId;
    std::unique_ptr<ScreenSolver> (*make)();
};
template <class Solver>
std::unique_ptr<ScreenSolver> make() {
    return std::make_unique<Solver>();
}
using Id = core::SpecialTaskIds;
constexpr SolverRow kSolvers[] = {
    {1, &make<EveryLook<CrowbarSolver>>},
    {2, &make<Pressing<&CableSolver::next>>},
    {3, &make<InitialiserPressing>},
    {4, &make<Pressing<&PasswordSolver::next>>},
    {5, &make<Pressing<&NumbersSolver::next>>},
    {6, &make<EveryLook<StabiliserSolver>>},
    {7, &make<EveryLook<MicrobeSolver>>},
    {8, &make<Pressing<&ClockSolver::next>>},
    {Id::ElectricityRepair, &make<AfterReading<FuseSolver>>},
    {Id::TeleportRepair, &make<AfterReading<CleanSolver>>},
};

constexpr const SolverRow* rowFor(int id) {
    for (const auto& r : kSolvers)
        if (r.miniGameId == id) return &r;
    return nullptr;
}

constexpr bool everyMiniGameHasOneSolver() {
    for (const auto& m : core::kMiniGames)
        if (!rowFor(m.id)) return false;
    for (const auto& r : kSolvers)
        if (!core::findMiniGame(r.miniGameId)) return false;
    return std::size(kSolvers) == core::kMiniGames.size();
}
static_assert(everyMiniGameHasOneSolver(), "a mini-game has no bot solver, or a solver has no mini-game row");

}  // namespace

std::unique_ptr<ScreenSolver> MiniGameSolvers::make(int miniGameId) {
    const auto* row = rowFor(miniGameId);
    return row ? row->make() : nullptr;
}

}  // namespace jelly::bots
