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
#include "lobby/entry/show_join.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

namespace {
using engine::at;
using engine::GameObject;
using engine::Scene;
using engine::Theme;
using Size = engine::Theme::FontSize;

// Screens stack in this order, so an error is read above the black screen and the loading screen.
constexpr int kLobbyOrder = 0;
constexpr int kJoinWindowOrder = 10;
constexpr int kBlackScreenOrder = 20;
constexpr int kLoadingOrder = 25;
constexpr int kErrorOrder = 30;

std::string pick(Scene& scene, const char* en, const char* es) {
    return scene.client().localization().pick(en, es);
}

}  // namespace

CreateOrJoinScreen LobbyTemplates::createOrJoin(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::createOrJoinRoomCanvas, Theme::background, kLobbyOrder);
    auto& menu = root.addComponent<CreateRoomMenu>();
    auto& title = ui.boldText(&root, LobbyNames::title, at({0, 220}, {800, 130}), "Jelly", Size::title);
    const std::string nick = scene.client().settings().getString("Name", EntryTunables::defaultNickname);
    auto& nickname = ui.text(&root, LobbyNames::nicknameLabel, at({0, 120}, {800, 50}),
                             pick(scene, "Playing as ", "Jugando como ") + nick, Size::body, Theme::mutedInk);
    auto& create = ui.button(&root, LobbyNames::createRoomButton, at({0, 0}, Theme::wideButton),
                             pick(scene, "Create room", "Crear sala"), Size::body, Theme::accent);
    create.addListener([&menu] { menu.OnClick_CreateRoom(std::string()); });
    auto& join = ui.button(&root, LobbyNames::joinByCodeButton, at({0, -120}, Theme::wideButton),
                           pick(scene, "Join by code", "Unirse con código"), Size::body, Theme::secondary);
    auto& show = join.gameObject().addComponent<ShowJoin>();
    join.addListener([&show] { show.showJoin(); });
    return {root.id(), title.gameObject().id(), nickname.gameObject().id(), create.gameObject().id(),
            join.gameObject().id()};
}

JoinWindowScreen LobbyTemplates::joinWindow(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::joinWindow, Theme::backdrop, kJoinWindowOrder);
    auto& window = root.addComponent<JoinRoomByID>();
    auto& panel = ui.panel(&root, "JoinPanel", at({0, 0}, {600, 360}), Theme::window);
    auto& title = ui.text(&panel, "JoinTitle", at({0, 120}, {520, 60}),
                          pick(scene, "Join by code", "Unirse con código"), Size::subtitle);
    auto& field = ui.input(&panel, LobbyNames::joinIdInput, at({0, 20}, {420, 76}),
                           pick(scene, "Room code", "Código de sala"), Size::large);
    auto& join = ui.button(&panel, LobbyNames::joinButton, at({0, -100}, {260, 76}),
                           pick(scene, "Join", "Unirse"), Size::body, Theme::accent);
    auto& close = ui.button(&panel, LobbyNames::joinCloseButton, at({262, 142}, Theme::closeButton), "X",
                            Size::body, Theme::danger);
    window.button = &join;
    window.JoinID = &field;
    field.onValueChanged([&window](const std::string& text) { window.activateDisactivateButton(text); });
    join.addListener([&window] { window.Join(); });
    close.addListener([&window] { window.Close(); });
    return {root.id(),
            panel.id(),
            title.gameObject().id(),
            field.gameObject().id(),
            join.gameObject().id(),
            close.gameObject().id()};
}

ErrorWindowScreen LobbyTemplates::errorWindow(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::errorWindow, Theme::backdrop, kErrorOrder);
    root.setTag(std::string(LobbyNames::errorTag));
    auto& shown = root.addComponent<ErrorShow>();
    auto& panel = ui.panel(&root, "ErrorPanel", at({0, 0}, {760, 340}), Theme::window);
    shown.errorText =
        &ui.text(&panel, LobbyNames::errorText, at({0, 40}, {680, 190}), std::string(), Size::control);
    auto& ok = ui.button(&panel, LobbyNames::errorCloseButton, at({0, -115}, {220, 70}), "OK", Size::body,
                         Theme::accent);
    ok.addListener([&shown] { shown.Close(); });
    return {root.id(), panel.id(), shown.errorText->gameObject().id(), ok.gameObject().id()};
}

LoadingScreen LobbyTemplates::loading(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::loadingScreen, Theme::background, kLoadingOrder);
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
    loading.TextLoading = &ui.text(&root, LobbyNames::loadingText, at({0, 0}, {600, 80}),
                                   pick(scene, "Loading...", "Cargando..."), Size::banner, Theme::mutedInk);
    return {root.id(), loading.TextLoading->gameObject().id()};
}

BlackScreen LobbyTemplates::blackScreen(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::blackScreen, Theme::black, kBlackScreenOrder);
    root.setTag(std::string(LobbyNames::blackScreenTag));
    root.addComponent<DestroBlackScreenJoinCreate>().blackScreen = root.id();
    return {root.id()};
}

void LobbyTemplates::registerAll(engine::Client& client) {
    auto& t = client.templates();
    t.add(std::string(LobbyNames::createOrJoinTemplate),
          engine::screenTemplate(&LobbyTemplates::createOrJoin));
    t.add(std::string(LobbyNames::joinWindowTemplate), engine::screenTemplate(&LobbyTemplates::joinWindow));
    t.add(std::string(LobbyNames::errorTemplate), engine::screenTemplate(&LobbyTemplates::errorWindow));
    t.add(std::string(LobbyNames::loadingTemplate), engine::screenTemplate(&LobbyTemplates::loading));
    t.add(std::string(LobbyNames::blackScreenTemplate), engine::screenTemplate(&LobbyTemplates::blackScreen));
}

}  // namespace jelly::lobby
