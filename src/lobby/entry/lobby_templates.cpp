#include "lobby/entry/lobby_templates.h"

#include <string>

#include "lobby/entry/black_screen_closer.h"
#include "lobby/entry/create_or_join_room_canvas.h"
#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/error_window.h"
#include "lobby/entry/filter.h"
#include "lobby/entry/hide_loading.h"
#include "lobby/entry/join_room_by_id.h"
#include "lobby/entry/leave_room_menu.h"
#include "lobby/entry/loading.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/player_listing.h"
#include "lobby/entry/player_listings_menu.h"
#include "lobby/entry/random_number_picker.h"
#include "lobby/entry/room_listing.h"
#include "lobby/entry/room_listings_menu.h"
#include "lobby/entry/room_view.h"
#include "lobby/entry/set_name.h"
#include "lobby/entry/show_join.h"
#include "lobby/entry/version_label.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "platform/engine/toggle.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"

namespace jelly::lobby {

namespace {
using engine::at;
using engine::GameObject;
using engine::Scene;
using engine::ScreenLayer;
using engine::Theme;
using Size = engine::Theme::FontSize;

// Numbers the room list's entries as they are made, per client.
struct RoomEntryCounter {
    // Taken with next++, so a client's first entry is RoomEntry0. It lives in the client's state
    // and goes on counting when the list is rebuilt, so a new entry does not take the name of an
    // old one.
    int next = 0;
};

std::string pick(Scene& scene, const char* en, const char* es) {
    return scene.client().localization().pick(en, es);
}

}  // namespace

CreateOrJoinScreen LobbyTemplates::createOrJoin(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    CreateOrJoinScreen ids;
    auto& root = ui.cover(parent, LobbyNames::createOrJoinRoomCanvas, Theme::background, ScreenLayer::Base);
    auto& menu = root.addComponent<CreateRoomMenu>();
    auto& canvas = root.addComponent<CreateOrJoinRoomCanvas>();
    auto& title = ui.boldText(&root, LobbyNames::title, at({-330, 230}, {560, 130}), "Jelly", Size::title);

    // The nickname, as typed; kept when the edit ends.
    ui.text(&root, LobbyNames::nicknameLabel, at({-330, 140}, {420, 40}), pick(scene, "Nickname", "Apodo"),
            Size::body, Theme::mutedInk);
    auto& field = ui.input(&root, LobbyNames::nicknameField, at({-330, 88}, {420, 64}),
                           pick(scene, "Your nickname", "Tu apodo"), Size::large);
    auto& setName = field.gameObject().addComponent<SetName>();
    setName.nameField = field.gameObject().id();
    field.onEndEdit([&setName](const std::string& text) { setName.commitNickname(text); });

    auto& create = ui.button(&root, LobbyNames::createRoomButton, at({-330, -30}, Theme::wideButton),
                             pick(scene, "Create room", "Crear sala"), Size::body, Theme::accent);
    create.addListener([&menu] { menu.onCreateRoomPressed(std::string()); });
    auto& join = ui.button(&root, LobbyNames::joinByCodeButton, at({-330, -140}, Theme::wideButton),
                           pick(scene, "Join by code", "Unirse con código"), Size::body, Theme::secondary);
    auto& show = join.gameObject().addComponent<ShowJoin>();
    join.addListener([&show] { show.showJoin(); });
    auto& version = ui.text(&root, LobbyNames::versionText, engine::anchored({0, 0}, {70, 24}, {120, 30}), "",
                            Size::caption, Theme::mutedInk);
    version.gameObject().addComponent<VersionLabel>();

    // The room list: the public rooms that the filters below allow.
    auto& panel = ui.panel(&root, LobbyNames::roomListPanel, at({300, 0}, {600, 640}), Theme::window);
    ui.boldText(&panel, "RoomListTitle", at({-150, 285}, {260, 50}), pick(scene, "ROOMS", "SALAS"),
                Size::large);
    auto& refresh = ui.button(&panel, LobbyNames::refreshRoomsButton, at({190, 285}, {180, 50}),
                              pick(scene, "Refresh", "Actualizar"), Size::note, Theme::secondary);
    auto& content = ui.node(&panel, LobbyNames::roomListContent, at({0, 15}, {560, 480}));
    auto& listings = content.addComponent<RoomListingsMenu>();
    listings.emptyText =
        ui.text(&panel, "RoomListEmpty", at({0, 40}, {520, 40}),
                pick(scene, "No open rooms match the filters", "Ninguna sala abierta coincide"), Size::note,
                Theme::mutedInk)
            .gameObject()
            .id();
    listings.listParent = content.id();
    listings.entryTemplate = std::string(LobbyNames::roomListingTemplate);
    canvas.listingsMenu = &listings;
    auto& view = panel.addComponent<RoomView>();
    view.listings = &listings;
    // Showing the panel again asks again, with the filters as they are now.
    GameObject* panelObject = &panel;
    refresh.addListener([panelObject] {
        panelObject->setActive(false);
        panelObject->setActive(true);
    });

    auto& filter = panel.addComponent<Filter>();
    struct FilterControl {
        std::string_view name;
        const char *en, *es;
        engine::ObjectId* id;
        void (Filter::*set)(bool);
    };
    const FilterControl controls[] = {
        {LobbyNames::filterOneDeserter, "1 impostor", "1 impostor", &filter.oneDesertersToggle,
         &Filter::setOneDeserterFilter},
        {LobbyNames::filterTwoDeserters, "2 impostors", "2 impostores", &filter.twoDesertersToggle,
         &Filter::setTwoDesertersFilter},
        {LobbyNames::filterDetective, "Detective", "Detective", &filter.enableDetectiveToggle,
         &Filter::setDetectiveFilter},
        {LobbyNames::filterPenalty, "Penalty", "Penalización", &filter.penaltyToggle,
         &Filter::setPenaltyFilter},
    };
    for (size_t i = 0; i < std::size(controls); ++i) {
        const auto& c = controls[i];
        const float x = -210.0f + 140.0f * static_cast<float>(i);
        auto& toggle = ui.toggle(&panel, c.name, at({x, -265}, {40, 40}), true);
        ui.text(&panel, std::string(c.name) + "Label", at({x, -295}, {140, 26}), pick(scene, c.en, c.es),
                Size::caption, Theme::mutedInk);
        *c.id = toggle.gameObject().id();
        Filter* f = &filter;
        auto set = c.set;
        toggle.addListener([f, set](bool on) { (f->*set)(on); });
    }

    ids.root = root.id();
    ids.title = title.gameObject().id();
    ids.nickname = field.gameObject().id();
    ids.createRoom = create.gameObject().id();
    ids.joinByCode = join.gameObject().id();
    ids.version = version.gameObject().id();
    ids.roomList = panel.id();
    ids.roomListContent = content.id();
    ids.refresh = refresh.gameObject().id();
    ids.filterOne = filter.oneDesertersToggle;
    ids.filterTwo = filter.twoDesertersToggle;
    ids.filterDetective = filter.enableDetectiveToggle;
    ids.filterPenalty = filter.penaltyToggle;
    return ids;
}

RoomListingScreen LobbyTemplates::roomListing(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    // Entries are named in the order they are made, so each can be told apart on the screen.
    const std::string name = std::string(LobbyNames::roomEntryPrefix) +
                             std::to_string(scene.client().state().get<RoomEntryCounter>().next++);
    auto& button = ui.button(parent, name, engine::anchored({0.5f, 1}, {0, -20}, {560, 36}), "", Size::note,
                             Theme::inset);
    auto& listing = button.gameObject().addComponent<RoomListing>();
    auto& nick = ui.text(&button.gameObject(), LobbyNames::roomEntryNickname, at({-110, 0}, {320, 34}), "",
                         Size::note);
    nick.align = engine::Text::Align::Left;
    auto& players = ui.text(&button.gameObject(), LobbyNames::roomEntryPlayers, at({170, 0}, {200, 34}), "",
                            Size::caption, Theme::highlight);
    listing.textId = nick.gameObject().id();
    listing.playerCountText = players.gameObject().id();
    button.addListener([&listing] { listing.onButtonPressed(); });
    return {button.gameObject().id(), nick.gameObject().id(), players.gameObject().id()};
}

CurrentRoomScreen LobbyTemplates::currentRoom(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    CurrentRoomScreen ids;
    auto& root = ui.cover(parent, LobbyNames::currentRoomCanvas, Theme::background, ScreenLayer::Base);
    auto& canvas = root.addComponent<CurrentRoomCanvas>();
    ui.boldText(&root, "CurrentRoomTitle", at({-200, 290}, {500, 70}), pick(scene, "PLAYERS", "JUGADORES"),
                Size::heading);
    auto& list = ui.panel(&root, LobbyNames::playerList, at({-200, -30}, {520, 480}), Theme::window);
    list.addComponent<session::NetworkView>(protocol::ViewIds::PlayerList);
    auto& players = list.addComponent<PlayerListingsMenu>();
    players.listParent = list.id();
    players.entryTemplate = std::string(LobbyNames::playerListingTemplate);
    canvas.playerListMenu = &players;

    auto& ready = ui.button(&root, LobbyNames::readyButton, at({330, 150}, {300, 80}), "", Size::body,
                            Theme::secondary);
    auto& readyText =
        ui.boldText(&ready.gameObject(), LobbyNames::readyText, at({0, 0}, {280, 70}), "N", Size::large);
    players.readyLabel = readyText.gameObject().id();
    ready.addListener([&players] { players.onReadyPressed(); });
    auto& start = ui.button(&root, LobbyNames::startRoomButton, at({330, 50}, {300, 80}),
                            pick(scene, "Start", "Empezar"), Size::body, Theme::accent);
    start.addListener([&players] { players.onStartGamePressed(); });
    auto& leave = ui.button(&root, LobbyNames::leaveRoomButton, at({330, -50}, {300, 80}),
                            pick(scene, "Leave", "Salir"), Size::body, Theme::danger);
    auto& leaveMenu = leave.gameObject().addComponent<LeaveRoomMenu>();
    canvas.leaveMenu = &leaveMenu;
    leave.addListener([&leaveMenu] { leaveMenu.onLeaveRoomPressed(); });
    auto& random = ui.button(&root, LobbyNames::randomNumberButton, at({330, -150}, {300, 80}),
                             pick(scene, "Random number", "Número al azar"), Size::note, Theme::inset);
    auto& randomText = ui.boldText(&root, LobbyNames::randomNumberText, at({330, -225}, {300, 50}), "",
                                   Size::large, Theme::highlight);
    auto& generator = random.gameObject().addComponent<RandomNumberPicker>();
    generator.textId = randomText.gameObject().id();
    random.addListener([&generator] { generator.onButtonPressed(); });

    ids.root = root.id();
    ids.playerList = list.id();
    ids.ready = ready.gameObject().id();
    ids.readyText = readyText.gameObject().id();
    ids.start = start.gameObject().id();
    ids.leave = leave.gameObject().id();
    ids.random = random.gameObject().id();
    ids.randomText = randomText.gameObject().id();
    return ids;
}

PlayerListingScreen LobbyTemplates::playerListing(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& row =
        ui.panel(parent, "PlayerEntry", engine::anchored({0.5f, 1}, {0, -22}, {480, 40}), Theme::inset);
    auto& listing = row.addComponent<PlayerListing>();
    auto& text = ui.text(&row, LobbyNames::playerEntryText, at({-50, 0}, {360, 36}), "", Size::note);
    text.align = engine::Text::Align::Left;
    listing.textId = text.gameObject().id();
    auto& kick = ui.button(&row, LobbyNames::kickButton, at({185, 0}, {100, 34}),
                           pick(scene, EntryTexts::kickEn, EntryTexts::kickEs), Size::note, Theme::danger);
    kick.addListener([&listing] { listing.onKickPressed(); });
    // Hidden until the listing knows whose row it is and who owns the room.
    kick.gameObject().setActive(false);
    listing.kickControl = kick.gameObject().id();
    return {row.id(), text.gameObject().id(), kick.gameObject().id()};
}

JoinWindowScreen LobbyTemplates::joinWindow(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::joinWindow, Theme::backdrop, ScreenLayer::JoinWindow);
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
    window.codeInput = &field;
    field.onValueChanged([&window](const std::string& text) { window.updateJoinButton(text); });
    join.addListener([&window] { window.join(); });
    close.addListener([&window] { window.close(); });
    return {root.id(),
            panel.id(),
            title.gameObject().id(),
            field.gameObject().id(),
            join.gameObject().id(),
            close.gameObject().id()};
}

ErrorWindowScreen LobbyTemplates::errorWindow(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::errorWindow, Theme::backdrop, ScreenLayer::ErrorWindow);
    root.setTag(std::string(LobbyNames::errorTag));
    auto& shown = root.addComponent<ErrorWindow>();
    auto& panel = ui.panel(&root, "ErrorPanel", at({0, 0}, {760, 340}), Theme::window);
    shown.errorText =
        &ui.text(&panel, LobbyNames::errorText, at({0, 40}, {680, 190}), std::string(), Size::control);
    auto& ok = ui.button(&panel, LobbyNames::errorCloseButton, at({0, -115}, {220, 70}), "OK", Size::body,
                         Theme::accent);
    ok.addListener([&shown] { shown.close(); });
    return {root.id(), panel.id(), shown.errorText->gameObject().id(), ok.gameObject().id()};
}

LoadingScreen LobbyTemplates::loading(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::loadingScreen, Theme::background, ScreenLayer::Loading);
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(LobbyNames::loadingCloseClip),
                   EntryTunables::loadingCloseClipSeconds,
                   false,
                   {},
                   std::string(LobbyNames::hideLoadingClose)});
    auto& hide = root.addComponent<HideLoading>();
    hide.loadingBackground = root.id();
    auto& loading = root.addComponent<Loading>();
    loading.closeClips = &clips;
    loading.loadingLabel = &ui.text(&root, LobbyNames::loadingText, at({0, 0}, {600, 80}),
                                    pick(scene, "Loading...", "Cargando..."), Size::banner, Theme::mutedInk);
    return {root.id(), loading.loadingLabel->gameObject().id()};
}

BlackScreen LobbyTemplates::blackScreen(Scene& scene, GameObject* parent) {
    const engine::ScreenBuilder ui(scene);
    auto& root = ui.cover(parent, LobbyNames::blackScreen, Theme::black, ScreenLayer::BlackScreen);
    root.setTag(std::string(LobbyNames::blackScreenTag));
    root.addComponent<BlackScreenCloser>().blackScreen = root.id();
    return {root.id()};
}

// Has to run before anything is instantiated by these names. A new builder also needs a line here,
// under the same LobbyNames constant that its users pass to instantiate.
void LobbyTemplates::registerAll(engine::Client& client) {
    auto& t = client.templates();
    t.add(std::string(LobbyNames::createOrJoinTemplate),
          engine::screenTemplate(&LobbyTemplates::createOrJoin));
    t.add(std::string(LobbyNames::roomListingTemplate), engine::screenTemplate(&LobbyTemplates::roomListing));
    t.add(std::string(LobbyNames::currentRoomTemplate), engine::screenTemplate(&LobbyTemplates::currentRoom));
    t.add(std::string(LobbyNames::playerListingTemplate),
          engine::screenTemplate(&LobbyTemplates::playerListing));
    t.add(std::string(LobbyNames::joinWindowTemplate), engine::screenTemplate(&LobbyTemplates::joinWindow));
    t.add(std::string(LobbyNames::errorTemplate), engine::screenTemplate(&LobbyTemplates::errorWindow));
    t.add(std::string(LobbyNames::loadingTemplate), engine::screenTemplate(&LobbyTemplates::loading));
    t.add(std::string(LobbyNames::blackScreenTemplate), engine::screenTemplate(&LobbyTemplates::blackScreen));
}

}  // namespace jelly::lobby
