#include "content/match_screens.h"

#include <string>

#include "appearance/customize_character.h"
#include "appearance/customize_window.h"
#include "content/scene_names.h"
#include "core/core_tunables.h"
#include "core/game_data.h"
#include "core/layers.h"
#include "core/screen_guards.h"
#include "kills/kill_parts.h"
#include "lobby/public_room_switch.h"
#include "lobby/room_info_button.h"
#include "lobby/room_name_update.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"
#include "round/match_manager.h"
#include "round/match_registry.h"
#include "round/players_in_room.h"
#include "round/role_assigner.h"
#include "round/round_screen_ids.h"
#include "round/start_game_button.h"
#include "round/start_sequence.h"
#include "round/versus_events.h"
#include "tasks/task_list.h"

namespace jelly::content {

namespace {

using engine::anchored;
using engine::at;
using engine::GameObject;
using engine::Scene;
using engine::Theme;
using engine::Vec2;
using Size = engine::Theme::FontSize;

static_assert(engine::ScreenBuilder::kUiLayer == core::Layers::UI,
              "screen objects sit on the game's UI layer");

// The panels' clips that take a panel away or bring it back; the clip itself shows or hides the panel.
constexpr std::pair<std::string_view, bool> kPanelClips[] = {
    {"Hide_Start", false},      {"Show_smarthb", true},   {"hide_public_data", false},
    {"show_public_data", true}, {"show_user_data", true},
};

// Gives an object a clip player with one plain clip per name, without timed events. The length
// applies to all the names in the call.
engine::ClipPlayer& clips(GameObject& o, std::initializer_list<const char*> names, double length = 0.4) {
    auto& c = o.addComponent<engine::ClipPlayer>();
    for (auto* n : names) {
        c.addClip({n, length, false, {}, {}});
        // A name found in kPanelClips also gets its visibility pair: "Show_smarthb" passes true
        // then false, "Hide_Start" false then true. A name outside the table, such as "Open_Door",
        // leaves visibility alone.
        for (const auto& [clip, shows] : kPanelClips)
            if (clip == n) c.addVisibility({n, "", shows, !shows});
    }
    return c;
}

engine::ObjectId idOf(const engine::Component& c) {
    return c.gameObject().id();
}

// In the bottom right corner, where a thumb reaches and the room's middle stays in view: the host's start
// control.
PhoneScreen phone(const engine::ScreenBuilder& ui) {
    auto& root = ui.image(nullptr, "Phone", anchored({1, 0}, {-140, 95}, {240, 150}), "phone", Theme::phone);
    clips(root, {"Hide_Start", "Show_smarthb"});
    auto& title =
        ui.boldText(&root, "PhoneTitle", at({0, 52}, {220, 30}), "HOST", Size::caption, Theme::mutedInk);
    auto& button = ui.imageButton(&root, "StartGameButton", at({0, -14}, {200, 84}), "button", Theme::go);
    button.interactable = false;
    auto& start = button.gameObject();
    start.addComponent<round::StartGameButton>();
    Scene* scene = &ui.scene();
    button.addListener([scene] {
        if (auto* mgr = scene->client().state().get<round::MatchRegistry>().matchManager) mgr->hostStart();
    });
    auto& caption = ui.boldText(&start, "StartGameButtonText", at({0, 0}, {200, 60}), "START", Size::large);
    return {root.id(), idOf(title), start.id(), idOf(caption)};
}

// A role control of the role controls: hidden until the reveal shows the ones of the player's role.
engine::ObjectId roleControl(const engine::ScreenBuilder& ui, GameObject& controls, std::string_view name,
                             Vec2 offset, const char* text) {
    auto& o = ui.imageButton(&controls, name, at(offset, Theme::roleControl), "button", Theme::hudControl)
                  .gameObject();
    // The caption's name is built from the control's: "UIHackBtn" gets "UIHackBtnText".
    ui.boldText(&o, std::string(name) + "Text", at({0, 0}, {140, 50}), text, Size::small);
    o.setActive(false);
    return o.id();
}

// The room information control of the waiting room, which also shows the room code.
engine::ObjectId roomButton(const engine::ScreenBuilder& ui, GameObject& controls) {
    auto& button = ui.imageButton(&controls, "RoomInfoSettingsButton", at({0, 180}, Theme::roleControl),
                                  "button", Theme::hudControl);
    auto& o = button.gameObject();
    auto& opener = o.addComponent<lobby::RoomInfoButton>();
    // The host's public flag is written from the start of the waiting room, not only while the window is
    // open: joining from the room list asks for it in the form the switch writes.
    o.addComponent<lobby::PublicRoomSwitch>();
    button.addListener([&opener] { opener.openWindow(); });
    ui.boldText(&o, "RoomInfoSettingsButtonText", at({0, 14}, {140, 30}), "ROOM", Size::caption);
    ui.boldText(&o, "RoomInfoSettingsButtonCode", at({0, -14}, {140, 30}), "", Size::small, Theme::highlight)
        .gameObject()
        .addComponent<lobby::RoomNameUpdate>();
    return o.id();
}

// The cards are placed on the same spot of their parent and start hidden, so whoever reveals a
// role should show just one of them.
engine::ObjectId roleCard(const engine::ScreenBuilder& ui, std::string_view name, GameObject& parent,
                          const char* title, engine::Color tint) {
    auto& card = ui.image(&parent, name, at({0, 40}, {520, 300}), "role_card", tint);
    ui.boldText(&card, std::string(name) + "_title", at({0, 60}, {480, 80}), title, Size::heading);
    card.setActive(false);
    return card.id();
}

}  // namespace

MatchScreenIds MatchScreens::build(Scene& s, core::GameData& data, round::MatchManager& manager) {
    const engine::ScreenBuilder ui(s);
    MatchScreenIds ids;
    manager.gameObject().addComponent<engine::SoundSource>();

    // The role controls: shown by the role the player draws.
    auto& controls = ui.node(nullptr, "RoleControls", anchored({1, 0}, {-120, 330}, {200, 300}));
    ids.roleControls = controls.id();
    kills::buildKillControls(s, &controls);
    auto& roundIds = s.client().state().get<round::RoundScreenIds>();
    roundIds.scanControl = roleControl(ui, controls, "CCTVGameObject", {0, 20}, "SCAN");
    roundIds.useControl = roleControl(ui, controls, "SearchGameObject", {0, -60}, "USE");
    data.hackControl = roleControl(ui, controls, "UIHackBtn", {0, -140}, "HACK");
    roundIds.roomInfoButton = roomButton(ui, controls);

    // The waiting room's two information panels, top left; the first carries the room code, large enough to
    // read out to a friend.
    auto& unstarted = ui.node(nullptr, "UI_Unstarted", anchored({0, 1}, {180, -130}, {320, 240}));
    auto& roomData = ui.panel(&unstarted, "RoomDatas", at({0, 60}, {300, 110}), Theme::hudPanel);
    clips(roomData, {"hide_public_data", "show_user_data"});
    auto& roomText =
        ui.boldText(&roomData, "RoomDatasText", at({0, 27}, {280, 40}), "WAITING FOR PLAYERS", Size::caption);
    ui.text(&roomData, "RoomCodeCaption", at({-95, -22}, {100, 40}),
            s.client().localization().pick("CODE", "CÓDIGO"), Size::caption, Theme::mutedInk);
    ui.boldText(&roomData, "RoomCode", at({40, -22}, {200, 56}), "", Size::subtitle, Theme::highlight)
        .gameObject()
        .addComponent<lobby::RoomNameUpdate>();
    auto& players = ui.panel(&unstarted, "Players", at({0, -65}, {300, 110}), Theme::hudPanel);
    clips(players, {"hide_public_data", "show_public_data"});
    auto& counterText = ui.boldText(&players, "PlayersInfo", at({0, 0}, {280, 100}), "", Size::caption);
    counterText.align = engine::Text::Align::Left;
    auto& counter = players.addComponent<round::PlayersInRoom>();
    counter.label = idOf(counterText);
    // The customisation window opens from the waiting room; the control hides with the players panel when
    // the start begins.
    auto& customize = ui.button(&players, "CustomizeButton", at({0, -85}, {300, 56}),
                                s.client().localization().pick("CUSTOMISE", "PERSONALIZAR"), Size::caption,
                                Theme::secondary);
    customize.addListener([scene = &s] {
        if (!scene->findWithTag(appearance::CustomizeCharacter::tag))
            scene->instantiate(appearance::CustomizeWindow::templateName);
    });
    ids.unstarted = unstarted.id();
    ids.roomData = roomData.id();
    ids.roomDataText = idOf(roomText);
    ids.players = players.id();
    ids.playersInfo = counter.label;

    // The local player's task list, top left, where the waiting room's panels were.
    auto& taskPanel =
        ui.panel(nullptr, "TaskList", anchored({0, 1}, {150, -30}, {270, 100}), Theme::hudPanel);
    taskPanel.getComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    auto& taskText = ui.text(&taskPanel, "TaskListText", at({0, 0}, {240, 80}), "", Size::caption);
    taskText.align = engine::Text::Align::Left;
    auto& taskList = taskPanel.addComponent<tasks::TaskList>();
    taskList.label = idOf(taskText);
    taskList.panel = taskPanel.id();
    ids.taskList = taskPanel.id();

    ids.phone = phone(ui);
    auto& phonePanel = *s.findById(ids.phone.root);
    phonePanel.setActive(false);

    auto& door = s.createObject("InitialDoor");
    clips(door, {"Open_Door"}, 1.0);
    ids.initialDoor = door.id();

    // The start screen: over the world, the HUD and the chat while it runs.
    auto& startScreen = ui.node(nullptr, "Startings", at({0, 0}, {1280, 720}));
    startScreen.getComponent<engine::RectTransform>()->drawOrder =
        engine::drawOrderOf(engine::ScreenLayer::StartSequence);
    startScreen.setTag(std::string(core::ScreenTags::StartSequence));
    startScreen.setActive(false);
    auto& spawnNumber = ui.node(&startScreen, "spawnNumber", at({0, 60}, {200, 200}));
    auto& vs = ui.image(&startScreen, "Versus", at({0, 0}, {1280, 720}), "versus", Theme::versus);
    auto& versusClip = vs.addComponent<engine::ClipPlayer>();
    versusClip.addClip({"Versus",
                        core::CoreTunables::versusLength,
                        false,
                        {{core::CoreTunables::versusSwipe1, "swipe_1_Sound"},
                         {core::CoreTunables::versusSwipe2, "swipe_2_Sound"}},
                        "OnVersusComplete"});
    auto& deserters =
        ui.boldText(&vs, "desertors", at({-330, -230}, {320, 60}), "", Size::large, Theme::deserterInk);
    auto& detective =
        ui.boldText(&vs, "detective", at({0, -230}, {320, 60}), "", Size::large, Theme::detectiveInk);
    auto& innocents = ui.boldText(&vs, "innocents", at({330, -230}, {320, 60}), "", Size::large);
    const auto cardDes = roleCard(ui, "choose_desertor", vs, "IMPOSTOR", Theme::deserterCard);
    const auto cardDet = roleCard(ui, "choose_detective", vs, "DETECTIVE", Theme::detectiveCard);
    const auto cardIno = roleCard(ui, "choose_innocent", vs, "INNOCENT", Theme::innocentCard);
    vs.setActive(false);

    // The role calls travel on the role object's own fixed view, which exists before its component wakes.
    auto& roleObject = s.createObject("MyRole");
    roleObject.addComponent<session::NetworkView>(protocol::ViewIds::Roles);
    auto& roleAssigner = roleObject.addComponent<round::RoleAssigner>();

    auto& startSequence = startScreen.addComponent<round::StartSequence>();
    startSequence.numberTemplate = std::string(SceneNames::counterNumber);
    for (int k = 1; k <= 9; ++k) startSequence.numberSprites.push_back("number_" + std::to_string(k));
    startSequence.spawnNumber = spawnNumber.id();
    startSequence.phoneAnimation = phonePanel.id();
    startSequence.roomData = roomData.id();
    startSequence.playersPanel = players.id();
    startSequence.vs = vs.id();
    startSequence.versusAnimation = vs.id();
    startSequence.initialDoor = door.id();
    startSequence.audioSource = manager.gameObject().id();
    startSequence.suspense = "suspense";
    startSequence.deserters = idOf(deserters);
    startSequence.detective = idOf(detective);
    startSequence.innocents = idOf(innocents);
    startSequence.deserterRoleCard = cardDes;
    startSequence.detectiveRoleCard = cardDet;
    startSequence.innocentRoleCard = cardIno;
    startSequence.unstartedScreen = unstarted.id();
    startSequence.minimapScreen = data.minimapScreen;
    startSequence.progressBar = data.progressBar;
    startSequence.startControl = ids.phone.startButton;
    startSequence.roleAssigner = &roleAssigner;

    auto& versus = vs.addComponent<round::VersusEvents>();
    versus.startSequence = &startSequence;
    versus.audioSource = manager.gameObject().id();

    manager.phonePanel = phonePanel.id();
    manager.startScreen = startScreen.id();

    ids.startScreen = startScreen.id();
    ids.spawnNumber = spawnNumber.id();
    ids.versus = vs.id();
    ids.deserters = startSequence.deserters;
    ids.detective = startSequence.detective;
    ids.innocents = startSequence.innocents;
    ids.deserterRoleCard = cardDes;
    ids.detectiveRoleCard = cardDet;
    ids.innocentRoleCard = cardIno;
    return ids;
}

}  // namespace jelly::content
