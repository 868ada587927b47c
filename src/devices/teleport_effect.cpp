#include "devices/teleport_effect.h"

#include <string>

#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void TeleportEffect::start() {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>())
        clips->play(std::string(DeviceNames::effectClip));
    scene().destroy(gameObject(), DeviceTunables::effectLife);
}

}  // namespace jelly::devices
