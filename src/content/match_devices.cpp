#include "content/match_devices.h"

#include <string>

#include "content/device_layout.h"
#include "core/game_data.h"
#include "devices/device_install.h"
#include "devices/device_names.h"
#include "devices/device_templates.h"
#include "devices/map_screen_ids.h"
#include "devices/scanner_names.h"
#include "devices/scanner_screen_ids.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace jelly::content {

void MatchDevices::drawOrder(engine::GameObject& object) {
    devices::DeviceInstall::drawOrder(object, object);
}

void MatchDevices::pad(engine::GameObject& pad, int group, int sub, int max) {
    devices::DeviceInstall::pad(pad, group, sub, max);
}

void MatchDevices::door(engine::GameObject& door, int id, engine::Vec2 size) {
    devices::DeviceInstall::door(door, id, size);
}

void MatchDevices::secretDoor(engine::Scene& scene, engine::GameObject& door, engine::Vec2 size) {
    devices::DeviceInstall::secretDoor(scene, door, size);
}

void MatchDevices::camera(engine::GameObject& camera) {
    devices::DeviceInstall::camera(camera);
}

void MatchDevices::cameraViews(engine::Scene& scene, engine::GameObject& views, const MapData& map,
                               core::GameData& data) {
    devices::DeviceInstall::cameraViews(scene, views, deviceLayoutOf(map));
    data.securityCameraScreen = views.id();
    scene.client().state().get<devices::MapScreenIds>().fullMapTemplate =
        std::string(devices::DeviceNames::fullMapTemplate);
    data.dieEffect = std::string(devices::DeviceNames::teleportEffect);
    scene.client().state().get<devices::ScannerScreenIds>().rowTemplate =
        std::string(devices::ScannerNames::rowTemplate);
}

void MatchDevices::minimap(engine::Scene& scene, const MapData& map, core::GameData& data,
                           engine::ObjectId origin, engine::ObjectId farCorner) {
    const auto ids = devices::DeviceTemplates::buildSmallMap(scene, deviceLayoutOf(map));
    auto& places = scene.client().state().get<devices::MapScreenIds>();
    places.playerInMap = ids.playerInMap;
    places.map2dEnd = ids.map2dEnd;
    places.map3dParent = origin;
    places.map3dEnd = farCorner;
    data.minimapScreen = ids.root;
    devices::DeviceInstall::mapButton(scene);
}

}  // namespace jelly::content
