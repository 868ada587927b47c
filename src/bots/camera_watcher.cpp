#include "bots/camera_watcher.h"

#include "bots/bot_device_tunables.h"

namespace jelly::bots {

std::optional<engine::Vec2> CameraWatcher::pick(const BotView& view, BotContext& c) {
    if (!view.cameraStation || !view.stations.empty()) return std::nullopt;
    if (c.random.value() >= BotDeviceTunables::watchChance) return std::nullopt;
    return view.cameraStation;
}

}  // namespace jelly::bots
