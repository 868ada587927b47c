#include "lobby/entry/lobby_scenes.h"

#include <string>

#include "lobby/entry/create_or_join_room_canvas.h"
#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/error_reporter.h"
#include "lobby/entry/lobby_connection.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_templates.h"
#include "lobby/entry/logo_show.h"
#include "lobby/entry/rooms_canvases.h"
#include "lobby/room_info_window.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

using engine::GameObject;

LogoScreen LobbyScenes::buildLogo(engine::Scene& scene) {
    const engine::ScreenBuilder ui(scene);
    using Size = engine::Theme::FontSize;
    auto& logo = ui.cover(nullptr, LobbyNames::logo, engine::Theme::background, engine::ScreenLayer::Base);
    auto& title = ui.boldText(&logo, "LogoText", engine::at({0, 30}, {900, 200}), "Jelly", Size::logo);
    auto& subtitle =
        ui.text(&logo, "LogoSubtitle", engine::at({0, -90}, {900, 60}),
                scene.client().localization().pick("Find the impostors", "Encuentra a los impostores"),
                Size::large, engine::Theme::mutedInk);
    logo.addComponent<LogoShow>();
    auto& clips = logo.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(LobbyNames::logoClip),
                   EntryTunables::logoClipSeconds,
                   false,
                   {},
                   std::string(LobbyNames::logoEnded)});
    clips.setPlayOnStart(std::string(LobbyNames::logoClip));
    return {logo.id(), title.gameObject().id(), subtitle.gameObject().id()};
}

void LobbyScenes::buildRooms(engine::Scene& scene) {
    auto& connection = scene.createObject(std::string(LobbyNames::lobbyConnection));
    auto& test = connection.addComponent<LobbyConnection>();
    connection.addComponent<ErrorReporter>();

    auto& canvases = scene.createObject(std::string(LobbyNames::roomsCanvases));
    auto& set = canvases.addComponent<RoomsCanvases>();
    if (GameObject* o = scene.instantiate(std::string(LobbyNames::createOrJoinTemplate), {}, 0, &canvases))
        set.createOrJoinCanvas = o->getComponent<CreateOrJoinRoomCanvas>();
    // The current-room screen is part of the set but no lobby operation shows it.
    if (GameObject* o = scene.instantiate(std::string(LobbyNames::currentRoomTemplate), {}, 0, &canvases)) {
        set.currentCanvas = o->getComponent<CurrentRoomCanvas>();
        o->setActive(false);
    }

    if (engine::GameObject* loading = scene.instantiate(std::string(LobbyNames::loadingTemplate)))
        test.loading = loading->id();
}

void registerLobbyScenes(engine::Client& client) {
    LobbyTemplates::registerAll(client);
    RoomInfoWindow::registerTemplate(client);
    ErrorReporter::listenForReturns(client);
    client.registerScene(LobbyNames::logoBuildIndex, std::string(LobbyNames::logoScene),
                         LobbyScenes::buildLogo);
    client.registerScene(LobbyNames::roomsBuildIndex, std::string(LobbyNames::roomsScene),
                         LobbyScenes::buildRooms);
}

}  // namespace jelly::lobby
