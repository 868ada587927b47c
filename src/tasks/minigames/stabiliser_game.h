#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The stabiliser mini-game's root: three bars, each with a random mark; every bar must be let go close to
// its mark, and one bad release starts all three again with new marks.
class StabiliserGame : public TaskMiniGame {
  public:
    static constexpr int barCount = 3;
    // The hold buttons are "EstabilizadorBoton1" to "EstabilizadorBoton3"; the fill bars "StabFill1" to
    // "StabFill3"; the target bars "StabTarget1" to "StabTarget3", each with a "Mark" at its target.
    static constexpr std::string_view buttonPrefix = "EstabilizadorBoton";
    static constexpr std::string_view fillPrefix = "StabFill";
    static constexpr std::string_view targetPrefix = "StabTarget";
    static constexpr std::string_view markName = "Mark";
    // Targets are drawn from this range; a release counts when strictly closer to the target than `reach`.
    static constexpr float targetMin = 0.1f;
    static constexpr float targetMax = 0.95f;
    static constexpr float reach = 0.11f;
    // A used button's image alpha, until the next reset.
    static constexpr float usedAlpha = 0.4f;

    void start() override;

    // After every release: completes when all three bars are good, resets all three at the first bad one.
    void checkBars();
    void resetBars();
    void completeTask() override;

    // A bar's value 0..1 as its image shows it.
    float barValue(size_t bar) const;
    float targetValue(size_t bar) const;
    void setBarValue(size_t bar, float value);

    std::array<engine::ObjectId, barCount> fillBars{};
    std::array<engine::ObjectId, barCount> targetBars{};
    std::array<engine::ObjectId, barCount> holdButtons{};
    std::string open, wrong;
    bool isFinished = false;

  private:
    void setTarget(size_t bar, float value);
};

}  // namespace jelly::tasks
