#include "devices/watching_camera.h"

#include <string>

#include "core/game_data.h"
#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

void WatchingCamera::start() {
    startRoutine("CamRecord", recordWhileWatched());
}

engine::Routine WatchingCamera::recordWhileWatched() {
    while (true) {
        co_await engine::wait(DeviceTunables::camRecordPeriod);
        const auto* data = core::GameData::statics(client()).gameData;
        const bool watched = data && (data->isLocalWatching || data->isGlobalWatching);
        const std::string wanted(watched ? DeviceNames::camRecord : DeviceNames::camNoRecord);
        if (auto* clips = gameObject().getComponent<engine::ClipPlayer>(); clips && !clips->isPlaying(wanted))
            clips->play(wanted);
    }
}

}  // namespace jelly::devices
