#include "devices/device_templates.h"

#include <set>
#include <string>

#include "core/screen_guards.h"
#include "devices/close_cameras_button.h"
#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "devices/door_trap_button.h"
#include "devices/full_map.h"
#include "devices/security_cam.h"
#include "devices/teleport_effect.h"
#include "devices/teleport_pad_chooser.h"
#include "platform/engine/button.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "tasks/task_names.h"
#include "tasks/task_screens.h"

namespace jelly::devices {

namespace {

using engine::anchored;
using engine::at;
using engine::GameObject;
using engine::Scene;
using engine::ScreenLayer;
using engine::Theme;
using engine::Vec2;
using Size = engine::Theme::FontSize;

constexpr engine::Color kMapFloor{0.35f, 0.42f, 0.5f, 1};
constexpr engine::Color kTaskMarker{1, 0.85f, 0.3f, 1};
constexpr engine::Color kPlayerMarker{0.3f, 0.9f, 0.4f, 1};
constexpr engine::Color kDoorButton{0.92f, 0.38f, 0.38f, 1};

// The chooser: a strip at the bottom with the two arrows, tagged "TeleportChooser" while it is open.
GameObject& buildChooser(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.screen(parent, DeviceNames::chooserTemplate, ScreenLayer::PadChooser);
    root.setTag(std::string(DeviceNames::chooserTag));
    auto& chooser = root.addComponent<TeleportPadChooser>();
    auto& strip = ui.panel(&root, "Strip", anchored({0.5f, 0}, {0, 90}, {520, 120}), Theme::hudPanel);
    ui.boldText(&strip, "Hint", at({0, 0}, {260, 40}), "PADS", Size::small, Theme::mutedInk);
    auto& prev = ui.button(&strip, DeviceNames::prevArrow, at({-190, 0}, {110, 90}), "<", Size::glyph,
                           Theme::secondary);
    prev.addListener([&chooser] { chooser.previousPad(); });
    auto& next = ui.button(&strip, DeviceNames::nextArrow, at({190, 0}, {110, 90}), ">", Size::glyph,
                           Theme::secondary);
    next.addListener([&chooser] { chooser.nextPad(); });
    return root;
}

// The teleport effect: a ring whose "anim" child plays the effect clip, gone by itself after a while.
GameObject& buildEffect(Scene& s, GameObject* parent) {
    auto& root = s.createObject(std::string(DeviceNames::teleportEffect), parent);
    auto& anim = s.createObject(std::string(DeviceNames::effectAnim), &root);
    anim.addComponent<engine::SpriteRenderer>("tp_effect", engine::Color{0.6f, 0.3f, 0.9f, 0.6f},
                                              Vec2{1.6f, 1.6f})
        .sortingOrder = 5;
    anim.addComponent<engine::ClipPlayer>().addClip(
        {std::string(DeviceNames::effectClip), DeviceTunables::effectClip, false, {}, {}});
    root.addComponent<TeleportEffect>();
    return root;
}

// The camera screen: one panel per camera, each showing the map from that camera's spot.
GameObject& buildCameraScreen(Scene& s, GameObject* parent, std::size_t cameras) {
    const engine::ScreenBuilder ui(s);
    const auto frame = tasks::TaskScreens::miniGameFrame(ui, parent, DeviceNames::cameraScreen, "CAMERAS",
                                                         ScreenLayer::Cameras);
    auto& root = *s.findById(frame.root);
    auto& win = *s.findById(frame.window);
    root.addComponent<SecurityCam>();
    const std::size_t shown = cameras == 0 ? 1 : cameras;
    const float cell = 330;
    for (std::size_t k = 0; k < shown; ++k) {
        const float x = (static_cast<float>(k % 2) - 0.5f) * (cell + 20);
        const float y = 20 - (static_cast<float>(k / 2) - 0.5f) * 200 - 10;
        ui.panel(&win, "CameraView" + std::to_string(k + 1), at({x, y}, {cell, 185}), Theme::inset);
    }
    auto& close = tasks::TaskScreens::closeControl(ui, win, tasks::TaskNames::closeControl);
    auto& closing = close.gameObject().addComponent<CloseCamerasButton>();
    close.addListener([&closing] { closing.stopWatching(); });
    return root;
}

// The task markers of a map picture: groups "1" to "8" with steps "1" to "4" at their stations, hidden.
void taskMarkers(const engine::ScreenBuilder& ui, GameObject& parent, const MapLayout& m, Vec2 scale,
                 float side, bool groupsShown) {
    for (int id = 1; id <= 8; ++id) {
        auto& group = ui.node(&parent, std::to_string(id), anchored({0, 0}, {0, 0}, {0, 0}));
        for (int sub = 1; sub <= 4; ++sub) {
            Vec2 p{-1000, -1000};
            for (const auto& st : m.stations)
                if (st.taskId == id && st.sub == sub)
                    p = {(st.at.x - m.origin.x) * scale.x, (st.at.y - m.origin.y) * scale.y};
            ui.panel(&group, std::to_string(sub), at(p, {side, side}), kTaskMarker).setActive(false);
        }
        group.setActive(groupsShown);
    }
}

// A world point on the full map's background, from its lower-left corner.
Vec2 onMap(const MapLayout& m, Vec2 p) {
    const Vec2 span = m.farCorner - m.origin;
    const Vec2 size = DeviceTemplates::fullMapSize;
    return {(p.x - m.origin.x) / span.x * size.x, (p.y - m.origin.y) / span.y * size.y};
}

// A child of the background's lower-left corner at a map point.
GameObject& atCorner(const engine::ScreenBuilder& ui, GameObject& corner, const std::string& name, Vec2 p,
                     Vec2 size, engine::Color color) {
    return ui.panel(&corner, name, at(p, size), color);
}

GameObject& buildFullMap(Scene& s, GameObject* parent, const MapLayout& m) {
    const engine::ScreenBuilder ui(s);
    auto& root = ui.cover(parent, DeviceNames::fullMapTemplate, Theme::backdrop, ScreenLayer::FullMap);
    auto& map = root.addComponent<FullMap>();
    root.addComponent<engine::ClipPlayer>().addClip(
        {std::string(DeviceNames::mapHide), DeviceTunables::mapHide, false, {}, {}});
    map.animation = root.id();
    auto& bg =
        ui.panel(&root, DeviceNames::mapBackground, at({0, -10}, DeviceTemplates::fullMapSize), Theme::inset);
    map.background = bg.id();
    // Everything on the map hangs from its lower-left corner, where world point A falls.
    auto& corner = ui.node(&bg, "Corner", anchored({0, 0}, {0, 0}, {0, 0}));
    const Vec2 span = m.farCorner - m.origin;
    const Vec2 scale{DeviceTemplates::fullMapSize.x / span.x, DeviceTemplates::fullMapSize.y / span.y};
    for (std::size_t i = 0; i < m.floors.size(); ++i) {
        const auto& f = m.floors[i];
        atCorner(ui, corner, "Floor" + std::to_string(i + 1), onMap(m, f.center),
                 {f.size.x * scale.x, f.size.y * scale.y}, kMapFloor);
    }
    auto& tasks = ui.node(&corner, "Tasks", anchored({0, 0}, {0, 0}, {0, 0}));
    map.childTasksInMap = tasks.id();
    taskMarkers(ui, tasks, m, scale, 18, false);
    // The door-trap buttons, one per door id, where the first door of that id stands.
    auto& doors = ui.node(&bg, DeviceNames::closeDoors, anchored({0, 0}, {0, 0}, {0, 0}));
    std::set<int> done;
    for (const auto& d : m.doors) {
        if (!done.insert(d.id).second) continue;
        auto& b = ui.button(&doors, std::string(DeviceNames::doorButtonPrefix) + std::to_string(d.id),
                            at(onMap(m, d.at), {64, 44}), "DOOR", Size::tiny, kDoorButton);
        auto& trap = b.gameObject().addComponent<DoorTrapButton>(d.id);
        b.addListener([&trap] { trap.closeDoor(); });
    }
    auto& marker = ui.panel(&corner, "playerInMapFull", at({0, 0}, {22, 22}), kPlayerMarker);
    map.playerInMap = marker.id();
    map.map2dEnd = ui.node(&corner, "map2dEndFull", at(DeviceTemplates::fullMapSize, {0, 0})).id();
    auto& close = ui.button(&bg, DeviceNames::closeMap, anchored({1, 1}, {-30, -30}, Theme::closeButton), "X",
                            Size::control, Theme::danger);
    close.addListener([&map] { map.hideMap(); });
    return root;
}

}  // namespace

SmallMapIds DeviceTemplates::buildSmallMap(Scene& s, const MapLayout& m) {
    const engine::ScreenBuilder ui(s);
    SmallMapIds ids;
    // The lower-left corner: the task list holds the upper one.
    auto& root = ui.panel(nullptr, "MINIMAPA",
                          anchored({0, 0}, {smallMapSize.x / 2 + 20, smallMapSize.y / 2 + 20}, smallMapSize),
                          Theme::hudPanel);
    // A scroll view with no rows only clips: the picture shows through the window and nowhere else.
    root.addComponent<engine::ScrollView>();
    ids.root = root.id();
    const float k = smallMapScale;
    const Vec2 picture{(m.farCorner.x - m.origin.x) * k, (m.farCorner.y - m.origin.y) * k};
    // The moving element: the picture's lower-left corner, which stands at the window's middle while the
    // player is at the map's origin.
    auto& moving = ui.node(&root, "Minimap", at({0, 0}, {0, 0}));
    ids.minimap = ids.playerInMap = moving.id();
    auto& bg = ui.node(&moving, DeviceNames::mapBackground, at(picture * 0.5f, picture));
    ids.background = bg.id();
    auto& corner = ui.node(&bg, "Corner", anchored({0, 0}, {0, 0}, {0, 0}));
    for (std::size_t i = 0; i < m.floors.size(); ++i) {
        const auto& f = m.floors[i];
        ui.panel(&corner, "Floor" + std::to_string(i + 1), at((f.center - m.origin) * k, f.size * k),
                 kMapFloor);
    }
    // The task markers hang straight from the picture, where the task code looks for groups "1" to "8".
    taskMarkers(ui, bg, m, {k, k}, 8, true);
    ids.map2dEnd = ui.node(&root, "map2dEnd", at(picture, {0, 0})).id();
    ui.panel(&root, "Me", at({0, 0}, {12, 12}), kPlayerMarker);
    return ids;
}

void DeviceTemplates::registerAll(engine::TemplateRegistry& templates, const MapLayout& layout) {
    templates.add(std::string(DeviceNames::chooserTemplate), buildChooser);
    templates.add(std::string(DeviceNames::teleportEffect), buildEffect);
    const std::size_t cameras = layout.cameras.size();
    templates.add(std::string(DeviceNames::cameraScreen),
                  [cameras](Scene& s, GameObject* parent) -> GameObject& {
                      return buildCameraScreen(s, parent, cameras);
                  });
    templates.add(
        std::string(DeviceNames::fullMapTemplate),
        [layout](Scene& s, GameObject* parent) -> GameObject& { return buildFullMap(s, parent, layout); });
}

}  // namespace jelly::devices
