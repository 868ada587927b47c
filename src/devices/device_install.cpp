#include "devices/device_install.h"

#include "avatar/avatar_relative_order.h"
#include "avatar/height_depth.h"
#include "core/layers.h"
#include "devices/camera_view_cone.h"
#include "devices/device_events.h"
#include "devices/device_names.h"
#include "devices/device_templates.h"
#include "devices/device_tunables.h"
#include "devices/door_events.h"
#include "devices/door_trap.h"
#include "devices/full_map.h"
#include "devices/minimap.h"
#include "devices/scanner_screens.h"
#include "devices/secret_door.h"
#include "devices/teleport_pad.h"
#include "devices/watching_camera.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::devices {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kPadPlain{0.45f, 0.3f, 0.6f, 1};
constexpr Color kPadLit{0.8f, 0.45f, 1, 1};
constexpr Color kDoorShut{0.55f, 0.2f, 0.2f, 1};
constexpr Color kSecretDoor{0.25f, 0.26f, 0.34f, 1};
constexpr Color kSecretLit{0.7f, 0.3f, 0.3f, 1};
// Pads and doors lie on the floor under the avatars; stations and cameras stand among them.
constexpr int kFloorDeviceOrder = -4;
// Both values stay above the floor order of -4, so a station sorted behind an avatar still covers
// a pad.
constexpr int kStandingBehind = -3;
constexpr int kStandingUp = 3;
// The size of a camera view's picture of the map (half its height, world units).
constexpr float kCameraViewSize = 5;

// The returned child belongs to the parent; callers keep only its id. Its order is always the
// floor order, whatever the parent uses.
GameObject& look(engine::Scene& s, GameObject& parent, const char* name, Color color, Vec2 size, bool on) {
    auto& o = s.createObject(name, &parent);
    o.addComponent<engine::SpriteRenderer>("device", color, size).sortingOrder = kFloorDeviceOrder;
    o.setActive(on);
    return o;
}

}  // namespace

// The full map's template keeps its own copy of the layout and the camera screen keeps just the
// camera count, so later changes to the caller's layout do not reach either.
void DeviceInstall::installClient(engine::Client& client, const MapLayout& layout) {
    DeviceEvents::install(client);
    DeviceTemplates::registerAll(client.templates(), layout);
    ScannerScreens::registerTemplates(client.templates());
}

void DeviceInstall::pad(GameObject& o, int group, int sub, int max) {
    auto& s = o.scene();
    auto& pad = o.addComponent<TeleportPad>(group, sub, max);
    pad.chooserTemplate = std::string(DeviceNames::chooserTemplate);
    pad.inactive = look(s, o, "inactive", kPadPlain, {1.4f, 1.4f}, true).id();
    pad.active = look(s, o, "active", kPadLit, {1.4f, 1.4f}, false).id();
}

void DeviceInstall::door(GameObject& o, int id, Vec2 size) {
    auto& s = o.scene();
    o.addComponent<DoorTrap>(id);
    auto& drawing = s.createObject(std::string(DeviceNames::doorBody), &o);
    drawing.addComponent<engine::SpriteRenderer>("door", kDoorShut, size).sortingOrder = -5;
    drawing.setActive(false);
    // A shut door stands up among the avatars.
    drawOrder(drawing, drawing);
    auto& hooks = o.addComponent<DoorEvents>();
    hooks.doorObject = drawing.id();
    hooks.collider = o.id();
    // The clip shuts the door as it starts and opens it again at its end.
    o.addComponent<engine::ClipPlayer>().addClip({std::string(DeviceNames::doorShut),
                                                  DeviceTunables::doorShutClip,
                                                  false,
                                                  {{0, "doorShut"}},
                                                  "doorDestroy"});
}

void DeviceInstall::secretDoor(engine::Scene& s, GameObject& door, Vec2 size) {
    auto& drawing = s.createObject(std::string(DeviceNames::doorBody), &door);
    drawing.addComponent<engine::SpriteRenderer>("door", kSecretDoor, size).sortingOrder = -5;
    auto& hooks = door.addComponent<DoorEvents>();
    hooks.doorObject = drawing.id();
    hooks.collider = door.id();
    // Open while the clip plays, shut again at its end.
    door.addComponent<engine::ClipPlayer>().addClip({std::string(DeviceNames::secretOpen),
                                                     DeviceTunables::secretDoorOpenClip,
                                                     false,
                                                     {{0, "doorDestroy"}},
                                                     "doorShut"});
    // The area where a deserter stands to open it reaches a little beyond the door on every side.
    auto& area = s.createObject("SecretDoorArea");
    area.setPosition(door.position());
    area.setLayer(core::Layers::Interactable);
    area.addComponent<engine::Collider>(Vec2{size.x + 2, size.y + 2}, Vec2{}, true);
    area.addComponent<engine::SoundSource>();
    auto& secret = area.addComponent<SecretDoor>();
    secret.openAnim = door.id();
    secret.inactive = look(s, area, "inactive", Color{0, 0, 0, 0}, size, true).id();
    secret.active = look(s, area, "active", kSecretLit, {size.x + 0.4f, size.y + 0.4f}, false).id();
}

void DeviceInstall::camera(GameObject& o) {
    o.addComponent<WatchingCamera>();
    auto& drawing = o.scene().createObject("CameraBody", &o);
    drawing.addComponent<engine::SpriteRenderer>("camera", Color{0.2f, 0.2f, 0.25f, 1}, Vec2{0.7f, 0.5f});
    // The sorting components go on the camera object and point at its child, whereas a trap door
    // puts them on the drawing itself.
    drawOrder(o, drawing);
}

void DeviceInstall::cameraViews(engine::Scene& s, GameObject& views, const MapLayout& layout) {
    for (std::size_t k = 0; k < layout.cameras.size(); ++k) {
        auto& view = s.createObject("CCTV" + std::to_string(k + 1), &views);
        view.setPosition(engine::Vec3{layout.cameras[k].x, layout.cameras[k].y, DeviceTunables::cctvViewZ});
        // Off: the scene's own camera stays the one the world is drawn through; the camera screen reads it.
        view.addComponent<engine::Camera>(kCameraViewSize).setEnabled(false);
        view.addComponent<CameraViewCone>();
    }
}

void DeviceInstall::drawOrder(GameObject& object, GameObject& drawing) {
    object.addComponent<avatar::HeightDepth>().spriteItem = drawing.id();
    auto& order = object.addComponent<avatar::AvatarRelativeOrder>();
    order.spriteItem = drawing.id();
    order.sortingBehind = kStandingBehind;
    order.sortingInFront = kStandingUp;
}

void DeviceInstall::mapButton(engine::Scene& s) {
    const engine::ScreenBuilder ui(s);
    // Just above the small map in the lower-left corner.
    const auto above = DeviceTemplates::smallMapSize.y + 60;
    auto& button =
        ui.button(nullptr, DeviceNames::mapButton, engine::anchored({0, 0}, {80, above}, {120, 50}), "MAP",
                  engine::Theme::FontSize::small, engine::Theme::hudControl);
    engine::Client* client = &s.client();
    button.addListener([client] { FullMap::openFullMap(*client); });
}

// Nothing here checks whose avatar it is; both parts are added to whichever one is passed in.
void DeviceInstall::avatar(GameObject& a) {
    a.addComponent<Minimap>();
    ScannerScreens::installRange(a);
}

}  // namespace jelly::devices
