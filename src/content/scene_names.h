#pragma once

#include <array>
#include <string_view>

#include "core/match_scenes.h"
#include "core/mini_game.h"

namespace jelly::content {

// Names of the match scene's objects and templates that code elsewhere finds by name.
struct SceneNames {
    static constexpr std::string_view game = core::MatchScenes::game;
    static constexpr int gameBuildIndex = core::MatchScenes::gameIndex;
    static constexpr std::string_view player = "Player";
    static constexpr std::string_view eventSystem = "EventSystem";
    static constexpr std::string_view spawner = "Spawner";
    static constexpr std::string_view camReportPos = "CamReportPos";
    static constexpr std::string_view cam = "cam";
    static constexpr std::string_view darkness = "Darkness";
    static constexpr std::string_view chat = "Chat_INGAME";
    static constexpr std::string_view votingScreen = "Votation";
    static constexpr std::string_view progressBar = "Progress_bar";
    static constexpr std::string_view secretDoor = "SecretDoor";
    static constexpr std::string_view minimap = "MINIMAPA";
    static constexpr std::string_view networkManager = "NetworkManager";
    static constexpr std::string_view dataRoom = "DataRoom";
    // The countdown's number template.
    static constexpr std::string_view counterNumber = "CounterNumber";
    // The host's start control (the object bots and the window press).
    static constexpr std::string_view startGameButton = "StartGameButton";
};

// The station screens' templates in task id order (task id k is entry k - 1), made from the mini-game table.
inline constexpr const auto& kTaskTemplates = core::kScreenTemplatesById;

}  // namespace jelly::content
