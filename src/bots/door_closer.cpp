#include "bots/door_closer.h"

#include <string>
#include <vector>

#include "bots/bot_device_tunables.h"

namespace jelly::bots {

void DoorCloser::step(const BotView& view, BotContext& c) {
    if (mapOpen_) {
        // The map opened at the last look: a usable button (none while the cooldown runs), then away.
        std::vector<std::string> usable;
        for (int id = 1; id <= BotDeviceTunables::maxDoorIds; ++id)
            if (const auto name = "DoorButton" + std::to_string(id); c.controls.canPress(name))
                usable.push_back(name);
        if (!usable.empty())
            c.controls.press(usable[static_cast<size_t>(c.random.range(0, static_cast<int>(usable.size())))]);
        c.controls.press("CloseMap");
        mapOpen_ = false;
        return;
    }
    // Everybody starts round the meeting table: a door shut then would only shut everybody in.
    if (nextThinkAt_ < 0) nextThinkAt_ = view.time + BotDeviceTunables::firstDoorAfter;
    if (view.others.empty() || view.time < nextThinkAt_ || view.blockingScreen) return;
    nextThinkAt_ = view.time + BotDeviceTunables::doorThinkEvery;
    if (c.random.value() >= BotDeviceTunables::doorChance) return;
    mapOpen_ = c.controls.press("MapButton");
}

}  // namespace jelly::bots
