#include "content/game_scene.h"

#include <string>

#include "content/content_tunables.h"
#include "content/map_loader.h"
#include "content/map_object_info.h"
#include "content/match_devices.h"
#include "content/match_screens.h"
#include "content/match_templates.h"
#include "content/match_wiring.h"
#include "content/passage_scene.h"
#include "content/scene_names.h"
#include "core/game_data.h"
#include "core/landing_spots.h"
#include "core/layers.h"
#include "core/match_values.h"
#include "core/sabotage.h"
#include "core/scene_view_id.h"
#include "core/screen_guards.h"
#include "core/task_catalogue.h"
#include "lobby/room_rules_sync.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "protocol/view_ids.h"
#include "round/match_manager.h"

namespace jelly::content {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

GameObject& make(Scene& s, std::string_view name, GameObject* parent = nullptr) {
    return s.createObject(std::string(name), parent);
}

// The point is a world position even for a child, which is why buildStation gives a group and its
// parts the same one.
GameObject& placed(Scene& s, std::string_view name, Vec2 at, GameObject* parent = nullptr,
                   float z = ContentTunables::objectZ) {
    auto& o = make(s, name, parent);
    o.setPosition(Vec3{at.x, at.y, z});
    return o;
}

// The area is a square centred on the point, so a side of 2 reaches 1 unit each way. The last
// collider argument makes it a trigger; walls leave it out because they have to block.
GameObject& trigger(Scene& s, std::string_view name, Vec2 at, float side, GameObject* parent) {
    auto& o = placed(s, name, at, parent);
    o.setLayer(core::Layers::Interactable);
    o.addComponent<engine::Collider>(Vec2{side, side}, Vec2{}, true);
    return o;
}

// Floors are only drawn, while walls also get a collider with the map's tag and layer. Depth and
// sorting order agree: walls have the smaller z and the higher order, so they cover the floor
// where the two overlap.
void buildLayout(Scene& s, const MapData& m) {
    auto& root = make(s, "Map");
    for (const auto& f : m.floors) {
        auto& o = placed(s, f.name, f.area.center, &root, ContentTunables::floorZ);
        o.addComponent<engine::SpriteRenderer>("floor", engine::Color{0.55f, 0.6f, 0.65f, 1}, f.area.size)
            .sortingOrder = -10;
    }
    for (size_t i = 0; i < m.walls.size(); ++i) {
        const auto& w = m.walls[i];
        auto& o = placed(s, "Wall" + std::to_string(i + 1), w.center, &root, ContentTunables::wallZ);
        o.setTag("map");
        o.setLayer(core::Layers::Map);
        o.addComponent<engine::Collider>(w.size);
        o.addComponent<engine::SpriteRenderer>("wall", engine::Color{0.2f, 0.22f, 0.3f, 1}, w.size)
            .sortingOrder = -5;
    }
}

// A station group: "Active" (the usable station with its trigger area and markers) and "Inactive" (its look).
GameObject& buildStation(Scene& s, GameObject& parent, std::string_view name, std::string_view tag,
                         int taskId, int sub, Vec2 at, bool activeAtStart) {
    auto& group = placed(s, name, at, &parent);
    group.setTag(std::string(tag));
    auto& active = trigger(s, "Active", at, ContentTunables::stationArea, &group);
    auto& info = active.addComponent<MapObjectInfo>();
    info.taskId = taskId;
    info.sub = sub;
    make(s, "IN", &active).setActive(false);
    make(s, "OUT", &active);
    // A station this player can use now glows in the task colour, so a new player finds it.
    active.addComponent<engine::SpriteRenderer>("station", ContentTunables::activeStationColour, Vec2{1, 1});
    auto& inactive = placed(s, "Inactive", at, &group);
    inactive.addComponent<engine::SpriteRenderer>("station", engine::Color{0.7f, 0.7f, 0.7f, 1}, Vec2{1, 1});
    MatchDevices::drawOrder(active);
    MatchDevices::drawOrder(inactive);
    active.setActive(activeAtStart);
    inactive.setActive(!activeAtStart);
    return group;
}

// The tag serves as the name too, and the point is usable from the start. Its two extra markers
// hang on the group, not on "Active", and both begin switched off.
void buildRepair(Scene& s, GameObject& parent, std::string_view tag, int taskId, Vec2 at) {
    auto& group = buildStation(s, parent, tag, tag, taskId, 1, at, true);
    make(s, "Active_IN", &group).setActive(false);
    make(s, "Active_OUT", &group).setActive(false);
}

void buildStations(Scene& s, const MapData& m) {
    auto& root = make(s, "Stations");
    for (const auto& st : m.stations)
        buildStation(s, root, st.tag + std::to_string(st.sub), st.tag, st.taskId, st.sub, st.at, false);
    const auto& lights = core::Sabotage::of(core::SabotageKind::Lights);
    const auto& teleport = core::Sabotage::of(core::SabotageKind::TeleportSystem);
    buildRepair(s, root, lights.repairSpot, lights.repairTask, m.electricityRepairPoint);
    buildRepair(s, root, teleport.repairSpot, teleport.repairTask, m.teleportRepairPoint);
    buildStation(s, root, "PreRoundStation", "Untagged", core::SpecialTaskIds::PreRound, 1, m.preRoundStation,
                 true);
    buildStation(s, root, "CameraStation", "Untagged", core::SpecialTaskIds::SecurityCameras, 1,
                 m.cameraStation, true);
}

void buildDevices(Scene& s, const MapData& m) {
    auto& root = make(s, "Devices");
    // The pads are where a traveller appears at once, so the referee's pace check lets it land there.
    auto& landings = s.client().state().get<core::LandingSpots>().spots;
    landings.clear();
    trigger(s, "StartSus", m.emergency, ContentTunables::emergencyArea, &root);
    for (const auto& g : m.teleports)
        for (size_t k = 0; k < g.pads.size(); ++k) {
            auto& pad = trigger(s, "TP_" + std::to_string(g.group) + "_" + std::to_string(k + 1), g.pads[k],
                                ContentTunables::padArea, &root);
            pad.setTag("TP");
            landings.push_back(g.pads[k]);
            auto& info = pad.addComponent<MapObjectInfo>();
            info.group = g.group;
            info.sub = static_cast<int>(k) + 1;
            info.groupSize = static_cast<int>(g.pads.size());
            MatchDevices::pad(pad, g.group, info.sub, info.groupSize);
        }
    for (size_t i = 0; i < m.doors.size(); ++i) {
        const auto& d = m.doors[i];
        auto& door = placed(s, "Door" + std::to_string(i + 1), d.area.center, &root);
        door.setTag("Door");
        door.setLayer(core::Layers::Map);
        door.addComponent<MapObjectInfo>().doorId = d.id;
        // Open until the trap closes it.
        door.addComponent<engine::Collider>(d.area.size).setEnabled(false);
        MatchDevices::door(door, d.id, d.area.size);
    }
    auto& secret = placed(s, SceneNames::secretDoor, m.secretDoor.center, &root);
    secret.setLayer(core::Layers::Map);
    secret.addComponent<engine::Collider>(m.secretDoor.size);
    MatchDevices::secretDoor(s, secret, m.secretDoor.size);
    for (size_t i = 0; i < m.securityCameras.size(); ++i) {
        auto& cam = placed(s, "SecurityCamera" + std::to_string(i + 1), m.securityCameras[i].at, &root);
        cam.setRotationZ(m.securityCameras[i].facing);
        auto& clips = cam.addComponent<engine::ClipPlayer>();
        clips.addClip({"Camera_Record", 1.0, true, {}, {}});
        clips.addClip({"Cam_NoRecord", 1.0, true, {}, {}});
        clips.setPlayOnStart("Cam_NoRecord");
        MatchDevices::camera(cam);
    }
    make(s, "Siren", &root).setTag("Siren");
}

void buildMeeting(Scene& s, const MapData& m) {
    auto& spawner = make(s, SceneNames::spawner);
    for (size_t i = 0; i < m.spawns.size(); ++i)
        placed(s, "CSpawn" + std::to_string(i + 1), m.spawns[i], &spawner);
    placed(s, SceneNames::camReportPos, m.camReportPos);
    auto& cam = make(s, SceneNames::cam);
    // The camera starts over the first spawn, so the spawn list must not be empty. Its z of -10
    // lies in front of the objects at 1 and the floors at 5.
    cam.setPosition(Vec3{m.spawns[0].x, m.spawns[0].y, -10});
    cam.addComponent<engine::Camera>(ContentTunables::cameraSize);
    // As a child of the camera, the overlay moves along with it and needs no following of its own.
    auto& dark = make(s, SceneNames::darkness, &cam);
    const float d = ContentTunables::darknessScale;
    dark.transform().localScale = {d, d, 1};
}

void buildMinimap(Scene& s, const MapData& m, core::GameData& data) {
    const auto origin = placed(s, "map3dParent", m.minimapOrigin).id();
    const auto farCorner = placed(s, "map3dEnd", m.minimapFarCorner).id();
    MatchDevices::minimap(s, m, data, origin, farCorner);
}

// The view id is a constant of the protocol, so it does not depend on the order in which scene
// objects are created.
GameObject& networked(Scene& s, std::string_view name, int viewId) {
    auto& o = make(s, name);
    o.addComponent<core::SceneViewId>(viewId);
    return o;
}

GameObject& hidden(Scene& s, std::string_view name) {
    auto& o = make(s, name);
    o.setActive(false);
    return o;
}

}  // namespace

void GameScene::build(Scene& s, const MapData& m, core::MatchNetwork* network) {
    buildLayout(s, m);
    buildStations(s, m);
    buildDevices(s, m);
    buildMeeting(s, m);

    // The chat component's object answers "closeChat" (the closing of every screen reaches it by its tag).
    auto& chat = networked(s, SceneNames::chat, protocol::ViewIds::Chat);
    chat.setTag(std::string(core::ScreenTags::ChatFull));
    networked(s, SceneNames::votingScreen, protocol::ViewIds::VotingScreen);
    auto& bar = networked(s, SceneNames::progressBar, protocol::ViewIds::ProgressBar);
    auto& winLose = make(s, "WIN_LOSE");
    make(s, SceneNames::dataRoom).addComponent<lobby::RoomRulesSync>();

    // Built under an inactive holder and moved out once its fields are set, so that its awake runs then and
    // sees the finished scene (an object created active has had its awake already).
    auto& holder = hidden(s, "SceneSetup");
    auto& events = make(s, SceneNames::eventSystem, &holder);
    // The manager wakes after the match state (it reads it), from a holder of its own.
    auto& managerHolder = hidden(s, "ManagerSetup");
    auto& manager = make(s, SceneNames::networkManager, &managerHolder).addComponent<round::MatchManager>();
    auto& data = events.addComponent<core::GameData>(network ? network : &manager);
    events.addComponent<core::MatchValues>();
    for (auto name : kTaskTemplates) data.taskTemplates.emplace_back(name);
    data.progressBar = bar.id();
    data.roundEndObject = winLose.id();
    data.detectiveCamera = hidden(s, "CamDetective").id();
    data.cameraVision = hidden(s, "FOV_CAMERAS").id();
    auto& views = hidden(s, "SEC_CAMERAS");
    MatchDevices::cameraViews(s, views, m, data);
    hidden(s, "CameraSet");
    data.fov = make(s, "FieldOfView").id();
    data.darknessCover = make(s, "DarknessOverlay").id();
    data.ghostVision = hidden(s, "FOVDEAD").id();
    buildMinimap(s, m, data);
    MatchScreens::build(s, data, manager);
    events.setParent(nullptr);
    s.destroy(holder);
    manager.gameObject().setParent(nullptr);
    s.destroy(managerHolder);
    MatchWiring::installScene({s, bar, winLose, chat, data});
}

void GameScene::registerWith(engine::Client& client, MapData map, core::MatchNetwork* network) {
    MatchTemplates::registerAll(client.templates());
    MatchWiring::installClient(client, map);
    // Every round ends through the passage scene, so a client that plays matches has it too.
    PassageScene::registerWith(client);
    client.registerScene(SceneNames::gameBuildIndex, std::string(SceneNames::game),
                         [map = std::move(map), network](Scene& s) { build(s, map, network); });
}

std::string GameScene::registerFromFile(engine::Client& client, const std::filesystem::path& mapFile,
                                        core::MatchNetwork* network) {
    auto loaded = MapLoader::loadFile(mapFile);
    // Leaving here comes before any registration, so a failed load changes nothing in the client.
    // The error goes to the log as well as to the caller.
    if (!loaded.ok()) {
        client.log().error("Map not loaded: " + loaded.error);
        return loaded.error;
    }
    registerWith(client, std::move(*loaded.map), network);
    return {};
}

}  // namespace jelly::content
