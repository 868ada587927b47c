#include "content/match_screens.h"

#include <string>

#include "content/scene_names.h"
#include "core/core_tunables.h"
#include "core/game_data.h"
#include "core/match_registry.h"
#include "core/my_role.h"
#include "core/network_manager_game.h"
#include "core/players_in_room.h"
#include "core/screen_guards.h"
#include "core/start_game_button_script.h"
#include "core/starting.h"
#include "core/versus_events.h"
#include "kills/kill_parts.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"

namespace jelly::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// A screen object: anchored at a point of its parent (0..1), offset and sized in canvas pixels.
GameObject& panel(Scene& s, std::string_view name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto& o = s.createObject(std::string(name), parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    o.setLayer(5);
    return o;
}

GameObject& label(Scene& s, std::string_view name, GameObject* parent, Vec2 offset, Vec2 size,
                  std::string text, float fontSize, Color color = {1, 1, 1, 1}) {
    auto& o = panel(s, name, parent, {0.5f, 0.5f}, offset, size);
    auto& t = o.addComponent<engine::Text>(std::move(text), fontSize, color);
    t.bold = true;
    return o;
}

// The panels' clips that take a panel away or bring it back; the clip itself shows or hides the panel.
constexpr std::pair<std::string_view, bool> kPanelClips[] = {
    {"Hide_Start", false},      {"Show_smarthb", true},   {"hide_public_data", false},
    {"show_public_data", true}, {"show_user_data", true},
};

engine::ClipPlayer& clips(GameObject& o, std::initializer_list<const char*> names, double length = 0.4) {
    auto& c = o.addComponent<engine::ClipPlayer>();
    for (auto* n : names) {
        c.addClip({n, length, false, {}, {}});
        for (const auto& [clip, shows] : kPanelClips)
            if (clip == n) c.addVisibility({n, "", shows, !shows});
    }
    return c;
}

GameObject& phone(Scene& s) {
    // Bottom right, where a thumb reaches: the host's start control.
    auto& root = panel(s, "Phone", nullptr, {1, 0}, {-170, 150}, {280, 240});
    root.addComponent<engine::Image>("phone", Color{0.12f, 0.14f, 0.2f, 0.92f});
    clips(root, {"Hide_Start", "Show_smarthb"});
    label(s, "PhoneTitle", &root, {0, 80}, {260, 40}, "HOST", 22, Color{0.8f, 0.85f, 1, 1});
    auto& start = panel(s, "StartGameButton", &root, {0.5f, 0.5f}, {0, -20}, {220, 90});
    start.addComponent<engine::Image>("button", Color{0.2f, 0.75f, 0.35f, 0.65f});
    auto& button = start.addComponent<engine::Button>();
    button.interactable = false;
    start.addComponent<core::StartGameButtonScript>();
    Scene* scene = &s;
    button.addListener([scene] {
        if (auto* mgr = scene->client().state().get<core::MatchRegistry>().networkManagerGame)
            mgr->OwnerStart();
    });
    label(s, "StartGameButtonText", &start, {0, 0}, {200, 60}, "START", 34);
    return root;
}

GameObject& roleCard(Scene& s, std::string_view name, GameObject* parent, const char* title, Color tint) {
    auto& card = panel(s, name, parent, {0.5f, 0.5f}, {0, 40}, {520, 300});
    card.addComponent<engine::Image>("role_card", tint);
    label(s, std::string(name) + "_title", &card, {0, 60}, {480, 80}, title, 56);
    card.setActive(false);
    return card;
}

}  // namespace

void MatchScreens::build(Scene& s, core::GameData& data, core::NetworkManagerGame& manager) {
    manager.gameObject().addComponent<engine::SoundSource>();

    // The role controls: shown by the role the player draws.
    auto& controls = panel(s, "RoleControls", nullptr, {1, 0}, {-120, 330}, {200, 300});
    auto control = [&](std::string_view name, Vec2 offset, const char* text) {
        auto& o = panel(s, name, &controls, {0.5f, 0.5f}, offset, {150, 70});
        o.addComponent<engine::Image>("button", Color{0.25f, 0.25f, 0.3f, 0.85f});
        o.addComponent<engine::Button>();
        label(s, std::string(name) + "Text", &o, {0, 0}, {140, 50}, text, 22);
        o.setActive(false);
        return o.id();
    };
    kills::buildKillControls(s, data, &controls);
    data.CCTVGameObject = control("CCTVGameObject", {0, 20}, "SCAN");
    data.SearchGameObject = control("SearchGameObject", {0, -60}, "USE");
    data._UIHackBtn = control("UIHackBtn", {0, -140}, "HACK");
    data.RoomInfoSettingsButton = control("RoomInfoSettingsButton", {0, 180}, "ROOM");
    s.findById(data.RoomInfoSettingsButton)->setActive(true);

    // The waiting room's two information panels, top left.
    auto& unstarted = panel(s, "UI_Unstarted", nullptr, {0, 1}, {200, -120}, {360, 200});
    auto& roomDatas = panel(s, "RoomDatas", &unstarted, {0.5f, 0.5f}, {0, 50}, {340, 80});
    roomDatas.addComponent<engine::Image>("panel", Color{0.1f, 0.1f, 0.15f, 0.8f});
    clips(roomDatas, {"hide_public_data", "show_user_data"});
    label(s, "RoomDatasText", &roomDatas, {0, 0}, {320, 60}, "WAITING FOR PLAYERS", 22);
    auto& players = panel(s, "Players", &unstarted, {0.5f, 0.5f}, {0, -50}, {340, 110});
    players.addComponent<engine::Image>("panel", Color{0.1f, 0.1f, 0.15f, 0.8f});
    clips(players, {"hide_public_data", "show_public_data"});
    auto& counterLabel = label(s, "PlayersInfo", &players, {0, 0}, {320, 100}, "", 20);
    counterLabel.getComponent<engine::Text>()->align = engine::Text::Align::Left;
    auto& counter = players.addComponent<core::PlayersInRoom>();
    counter.label = counterLabel.id();

    auto& phonePanel = phone(s);
    phonePanel.setActive(false);

    auto& door = s.createObject("InitialDoor");
    clips(door, {"Open_Door"}, 1.0);

    // The start screen: over everything while it runs.
    auto& startings = panel(s, "Startings", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    startings.getComponent<engine::RectTransform>()->drawOrder = 50;
    startings.setTag(std::string(core::ScreenTags::Starting));
    startings.setActive(false);
    auto& spawnNumber = panel(s, "spawnNumber", &startings, {0.5f, 0.5f}, {0, 60}, {200, 200});
    auto& vs = panel(s, "Versus", &startings, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    vs.addComponent<engine::Image>("versus", Color{0.05f, 0.05f, 0.1f, 0.9f});
    auto& versusClip = vs.addComponent<engine::ClipPlayer>();
    versusClip.addClip({"Versus",
                        core::CoreTunables::versusLength,
                        false,
                        {{core::CoreTunables::versusSwipe1, "swipe_1_Sound"},
                         {core::CoreTunables::versusSwipe2, "swipe_2_Sound"}},
                        "OnVersusComplete"});
    auto& desertors = label(s, "desertors", &vs, {-330, -230}, {320, 60}, "", 34, Color{0.9f, 0.3f, 0.3f, 1});
    auto& detective = label(s, "detective", &vs, {0, -230}, {320, 60}, "", 34, Color{0.3f, 0.6f, 1, 1});
    auto& innocents = label(s, "innocents", &vs, {330, -230}, {320, 60}, "", 34);
    auto& cardDes = roleCard(s, "choose_desertor", &vs, "IMPOSTOR", Color{0.5f, 0.15f, 0.15f, 0.95f});
    auto& cardDet = roleCard(s, "choose_detective", &vs, "DETECTIVE", Color{0, 0.34f, 0.61f, 0.95f});
    auto& cardIno = roleCard(s, "choose_innocent", &vs, "INNOCENT", Color{0.3f, 0.55f, 0.35f, 0.95f});
    vs.setActive(false);

    auto& myRole = s.createObject("MyRole").addComponent<core::MyRole>();

    auto& starting = startings.addComponent<core::Starting>();
    starting.numbersPrefab = std::string(SceneNames::counterNumber);
    for (int k = 1; k <= 9; ++k) starting.numbersSprite.push_back("number_" + std::to_string(k));
    starting.spawnNumber = spawnNumber.id();
    starting.PhoneAnimation = phonePanel.id();
    starting.RoomDatas = roomDatas.id();
    starting.Players = players.id();
    starting.vs = vs.id();
    starting.VersusAnimation = vs.id();
    starting.InitialDoor = door.id();
    starting.audioSource = manager.gameObject().id();
    starting.suspense = "suspense";
    starting.desertors = desertors.id();
    starting.detective = detective.id();
    starting.innocents = innocents.id();
    starting.choose_desertor = cardDes.id();
    starting.choose_detective = cardDet.id();
    starting.choose_innocent = cardIno.id();
    starting.UI_Unstarted = unstarted.id();
    starting.MINI_MAPA = data.MINIMAP;
    starting.progressBar = data._progressBar;
    starting.startControl = phonePanel.findChild("StartGameButton")->id();
    starting.myRole = &myRole;

    auto& versus = vs.addComponent<core::VersusEvents>();
    versus.starting = &starting;
    versus.audioSource = manager.gameObject().id();

    manager.Phone = phonePanel.id();
    manager.Startings = startings.id();
}

}  // namespace jelly::content
