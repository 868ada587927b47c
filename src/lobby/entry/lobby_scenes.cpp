#include "lobby/entry/lobby_scenes.h"

#include <string>

#include "lobby/entry/connection_test.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/lobby_names.h"
#include "lobby/entry/lobby_templates.h"
#include "lobby/entry/logo_show.h"
#include "lobby/entry/screen_widgets.h"
#include "lobby/entry/show_error.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

void LobbyScenes::buildLogo(engine::Scene& scene) {
    auto& logo = ScreenWidgets::fullScreen(scene, LobbyNames::logo, ScreenWidgets::background, 0);
    auto& title = ScreenWidgets::label(scene, logo, "LogoText", "Jelly", 140, {900, 200}, {0, 30});
    title.bold = true;
    ScreenWidgets::label(
        scene, logo, "LogoSubtitle",
        scene.client().localization().pick("Find the deserters", "Encuentra a los desertores"), 34, {900, 60},
        {0, -90}, ScreenWidgets::mutedInk);
    logo.addComponent<LogoShow>();
    auto& clips = logo.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(LobbyNames::logoClip),
                   EntryTunables::logoClipSeconds,
                   false,
                   {},
                   std::string(LobbyNames::logoEnded)});
    clips.setPlayOnStart(std::string(LobbyNames::logoClip));
}

void LobbyScenes::buildRooms(engine::Scene& scene) {
    auto& connection = scene.createObject(std::string(LobbyNames::connectionTest));
    auto& test = connection.addComponent<ConnectionTest>();
    connection.addComponent<ShowError>();

    auto& canvases = scene.createObject(std::string(LobbyNames::roomsCanvases));
    scene.instantiate(std::string(LobbyNames::createOrJoinTemplate), {}, 0, &canvases);
    // The current-room screen is part of the set but no lobby operation shows it.
    scene.createObject(std::string(LobbyNames::currentRoomCanvas), &canvases).setActive(false);

    if (engine::GameObject* loading = scene.instantiate(std::string(LobbyNames::loadingTemplate)))
        test.loading = loading->id();
}

void registerLobbyScenes(engine::Client& client) {
    LobbyTemplates::registerAll(client);
    client.registerScene(LobbyNames::logoBuildIndex, std::string(LobbyNames::logoScene),
                         LobbyScenes::buildLogo);
    client.registerScene(LobbyNames::roomsBuildIndex, std::string(LobbyNames::roomsScene),
                         LobbyScenes::buildRooms);
}

}  // namespace jelly::lobby
