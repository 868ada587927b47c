#include "devices/devices_install.h"

#include "devices/device_install.h"
#include "devices/hack_screens.h"
#include "devices/scan_referee.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void DevicesInstall::onClient(engine::Client& client) {
    DeviceInstall::installClient(client, layout_);
    installHacking(client);
}

void DevicesInstall::onScene(const core::MatchSceneParts& parts) {
    HackScreens::installScene(parts.scene);
    parts.scene.createObject("ScanReferee").addComponent<ScanReferee>();
}

void DevicesInstall::onAvatar(engine::GameObject& player) {
    DeviceInstall::avatar(player);
}

}  // namespace jelly::devices
