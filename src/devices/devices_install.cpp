#include "devices/devices_install.h"

#include "devices/device_install.h"
#include "devices/hack_screens.h"
#include "platform/engine/client.h"

namespace jelly::devices {

void DevicesInstall::onClient(engine::Client& client) {
    DeviceInstall::installClient(client, layout_);
    installHacking(client);
}

void DevicesInstall::onScene(const core::MatchSceneParts& parts) {
    HackScreens::installScene(parts.scene);
}

void DevicesInstall::onAvatar(engine::GameObject& player) {
    DeviceInstall::avatar(player);
}

}  // namespace jelly::devices
