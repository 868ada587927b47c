#include "bots/deserter_pads.h"

#include <string>

#include "bots/bot_device_tunables.h"
#include "tasks/task_names.h"

namespace jelly::bots {

namespace {
const std::string kAction(tasks::TaskNames::actionButton);
}  // namespace

void DeserterPads::getAway(const BotView& view, BotContext& c) {
    if (!view.self || view.pads.empty()) return;
    pad_.reset();
    for (const auto& p : view.pads)
        if (!pad_ || engine::distance(*view.self, p) < engine::distance(*view.self, *pad_)) pad_ = p;
    giveUpAt_ = view.time + BotDeviceTunables::getawayLimit;
    travelling_ = false;
    c.walker.goTo(*pad_);
}

bool DeserterPads::step(const BotView& view, BotContext& c) {
    if (view.choosing) {
        travelling_ = true;
        c.walker.stop();
        if (view.time < nextPressAt_) return true;
        nextPressAt_ = view.time + BotDeviceTunables::padPressGap;
        if (hops_ > 0 && c.controls.press("NextTP")) {
            --hops_;
            return true;
        }
        // On the arrival pad the button ends the journey.
        if (view.onLitPad) c.controls.tapButton(kAction);
        return true;
    }
    if (travelling_) {
        travelling_ = false;
        pad_.reset();
        return false;
    }
    if (!pad_) return false;
    if (view.time > giveUpAt_ || c.walker.unreachable()) {
        pad_.reset();
        return false;
    }
    if (view.onLitPad && view.time >= nextPressAt_) {
        c.walker.stop();
        c.controls.tapButton(kAction);
        hops_ = c.random.range(1, BotDeviceTunables::maxHops + 1);
        nextPressAt_ = view.time + BotDeviceTunables::padPressGap;
        return true;
    }
    c.walker.goTo(*pad_);
    return true;
}

}  // namespace jelly::bots
