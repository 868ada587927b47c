/*
 * Walks through the customisation window one phase per call, with nextAt_ leaving time between the
 * phases for the screen to be read. Nothing here leaves Done, so a bot that declines, can't open
 * the window or has finished stays out of it for the life of this object. Outside the Waiting
 * state the phase is kept but doesn't advance.
 */
#include "bots/customize_behaviour.h"

#include <string>
#include <vector>

#include "appearance/customize_window.h"
#include "bots/bot_tunables.h"
#include "core/game_states.h"

namespace jelly::bots {

void CustomizeBehaviour::step(const BotView& view, BotContext& c) {
    if (view.gameState != core::GameStates::Waiting || phase_ == Phase::Done) return;
    if (view.time < nextAt_) return;
    switch (phase_) {
        // One draw settles it: 0.29 is below the 0.3 chance and goes on to wait, while 0.3 or more
        // ends here.
        case Phase::Deciding:
            // Some players look at their jelly before the round, most do not.
            if (c.random.value() >= BotTunables::customizeChance) {
                phase_ = Phase::Done;
                return;
            }
            phase_ = Phase::Waiting;
            nextAt_ = view.time + BotTunables::customizeAfterSeconds;
            return;
        case Phase::Waiting:
            // A failed press isn't retried; it goes straight to Done.
            phase_ = c.controls.press("CustomizeButton") ? Phase::Opened : Phase::Done;
            nextAt_ = view.time + BotTunables::readSeconds;
            return;
        case Phase::Opened: {
            std::vector<int> free;
            // A colour counts as free when its button can be pressed, which is known only once the
            // window is open.
            for (int colour = 1; colour <= 11; ++colour)
                if (c.controls.canPress(appearance::CustomizeWindow::colorButton(colour)))
                    free.push_back(colour);
            // With no free colour the pick is skipped, which avoids indexing an empty list, and
            // the window is still closed in the next phase.
            if (!free.empty()) {
                const int pick = free[static_cast<size_t>(c.random.range(0, static_cast<int>(free.size())))];
                c.controls.press(appearance::CustomizeWindow::colorButton(pick));
            }
            phase_ = Phase::Picked;
            nextAt_ = view.time + BotTunables::readSeconds;
            return;
        }
        case Phase::Picked:
            c.controls.press(appearance::CustomizeWindow::closeName);
            phase_ = Phase::Done;
            return;
        case Phase::Done:
            return;
    }
}

}  // namespace jelly::bots
