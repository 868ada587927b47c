#include "content/match_devices.h"
#include "core/game_data.h"
#include "platform/engine/game_object.h"

// The build without the devices: the map's pads, doors and cameras stay bare objects and no screen of theirs
// exists, so the match plays on without teleports, traps or camera screens.
namespace jelly::content {

void MatchDevices::drawOrder(engine::GameObject&) {}
void MatchDevices::pad(engine::GameObject&, int, int, int) {}
void MatchDevices::door(engine::GameObject&, int, engine::Vec2) {}
void MatchDevices::secretDoor(engine::Scene&, engine::GameObject&, engine::Vec2) {}
void MatchDevices::camera(engine::GameObject&) {}

void MatchDevices::cameraViews(engine::Scene&, engine::GameObject& views, const MapData&,
                               core::GameData& data) {
    data.securityCameraScreen = views.id();
}

void MatchDevices::minimap(engine::Scene&, const MapData&, core::GameData&, engine::ObjectId,
                           engine::ObjectId) {}

}  // namespace jelly::content
