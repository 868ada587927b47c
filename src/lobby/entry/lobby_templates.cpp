#include "lobby/entry/lobby_templates.h"

#include <string>

#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/destro_black_screen_join_create.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/error_show.h"
#include "lobby/entry/hide_loading.h"
#include "lobby/entry/join_room_by_id.h"
#include "lobby/entry/loading.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/screen_widgets.h"
#include "lobby/entry/show_join.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

namespace {
using engine::GameObject;
using engine::Scene;
using W = ScreenWidgets;

// Screens stack in this order, so an error is read above the black screen and the loading screen.
constexpr int kLobbyOrder = 0;
constexpr int kJoinWindowOrder = 10;
constexpr int kBlackScreenOrder = 20;
constexpr int kLoadingOrder = 25;
constexpr int kErrorOrder = 30;

std::string pick(Scene& scene, const char* en, const char* es) {
    return scene.client().localization().pick(en, es);
}

GameObject& createOrJoin(Scene& scene, GameObject* parent) {
    auto& root = W::fullScreen(scene, LobbyNames::createOrJoinRoomCanvas, W::background, kLobbyOrder, parent);
    auto& menu = root.addComponent<CreateRoomMenu>();
    auto& title = W::label(scene, root, LobbyNames::title, "Jelly", 96, {800, 130}, {0, 220});
    title.bold = true;
    const std::string nick = scene.client().settings().getString("Name", EntryTunables::defaultNickname);
    W::label(scene, root, LobbyNames::nicknameLabel, pick(scene, "Playing as ", "Jugando como ") + nick, 30,
             {800, 50}, {0, 120}, W::mutedInk);
    auto& create = W::button(scene, root, LobbyNames::createRoomButton,
                             pick(scene, "Create room", "Crear sala"), {420, 90}, {0, 0}, W::accent);
    create.addListener([&menu] { menu.OnClick_CreateRoom(std::string()); });
    auto& join =
        W::button(scene, root, LobbyNames::joinByCodeButton, pick(scene, "Join by code", "Unirse con código"),
                  {420, 90}, {0, -120}, W::secondary);
    auto& show = join.gameObject().addComponent<ShowJoin>();
    join.addListener([&show] { show.showJoin(); });
    return root;
}

GameObject& joinWindow(Scene& scene, GameObject* parent) {
    auto& root = W::fullScreen(scene, LobbyNames::joinWindow, W::backdrop, kJoinWindowOrder, parent);
    auto& window = root.addComponent<JoinRoomByID>();
    auto& panel = W::panel(scene, root, "JoinPanel", {600, 360}, {0, 0}, W::panelColor);
    W::label(scene, panel, "JoinTitle", pick(scene, "Join by code", "Unirse con código"), 40, {520, 60},
             {0, 120});
    auto& field = W::input(scene, panel, LobbyNames::joinIdInput, pick(scene, "Room code", "Código de sala"),
                           {420, 76}, {0, 20});
    auto& join = W::button(scene, panel, LobbyNames::joinButton, pick(scene, "Join", "Unirse"), {260, 76},
                           {0, -100}, W::accent);
    auto& close = W::button(scene, panel, LobbyNames::joinCloseButton, "X", {56, 56}, {262, 142}, W::warning);
    window.button = &join;
    window.JoinID = &field;
    field.onValueChanged([&window](const std::string& text) { window.activateDisactivateButton(text); });
    join.addListener([&window] { window.Join(); });
    close.addListener([&window] { window.Close(); });
    return root;
}

GameObject& errorWindow(Scene& scene, GameObject* parent) {
    auto& root = W::fullScreen(scene, LobbyNames::errorWindow, W::backdrop, kErrorOrder, parent);
    root.setTag(std::string(LobbyNames::errorTag));
    auto& shown = root.addComponent<ErrorShow>();
    auto& panel = W::panel(scene, root, "ErrorPanel", {760, 340}, {0, 0}, W::panelColor);
    shown.errorText = &W::label(scene, panel, LobbyNames::errorText, std::string(), 28, {680, 190}, {0, 40});
    auto& ok = W::button(scene, panel, LobbyNames::errorCloseButton, "OK", {220, 70}, {0, -115}, W::accent);
    ok.addListener([&shown] { shown.Close(); });
    return root;
}

GameObject& loadingScreen(Scene& scene, GameObject* parent) {
    auto& root = W::fullScreen(scene, LobbyNames::loadingScreen, W::background, kLoadingOrder, parent);
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(LobbyNames::loadingCloseClip),
                   EntryTunables::loadingCloseClipSeconds,
                   false,
                   {},
                   std::string(LobbyNames::hideLoadingClose)});
    auto& hide = root.addComponent<HideLoading>();
    hide.loadingGround = root.id();
    auto& loading = root.addComponent<Loading>();
    loading.showAnim = &clips;
    loading.TextLoading =
        &W::label(scene, root, LobbyNames::loadingText, pick(scene, "Loading...", "Cargando..."), 44,
                  {600, 80}, {0, 0}, W::mutedInk);
    return root;
}

GameObject& blackScreen(Scene& scene, GameObject* parent) {
    auto& root =
        W::fullScreen(scene, LobbyNames::blackScreen, engine::Color{0, 0, 0, 1}, kBlackScreenOrder, parent);
    root.setTag(std::string(LobbyNames::blackScreenTag));
    root.addComponent<DestroBlackScreenJoinCreate>().blackScreen = root.id();
    return root;
}
}  // namespace

void LobbyTemplates::registerAll(engine::Client& client) {
    auto& t = client.templates();
    t.add(std::string(LobbyNames::createOrJoinTemplate), createOrJoin);
    t.add(std::string(LobbyNames::joinWindowTemplate), joinWindow);
    t.add(std::string(LobbyNames::errorTemplate), errorWindow);
    t.add(std::string(LobbyNames::loadingTemplate), loadingScreen);
    t.add(std::string(LobbyNames::blackScreenTemplate), blackScreen);
}

}  // namespace jelly::lobby
