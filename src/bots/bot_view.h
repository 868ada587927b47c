#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_states.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// Another avatar as the bot's screen shows it.
struct SeenAvatar {
    engine::ObjectId object = 0;
    engine::Vec2 at;
    float distance = 0;
};

// What a bot's player sees in one frame: the scene, the own avatar, the others in vision, the own tasks'
// stations and which screens are open.
struct BotView {
    std::string scene;
    double time = 0;
    // The round as the screen shows it, one of core::GameStates.
    int gameState = core::GameStates::Waiting;
    bool inRoom = false;
    bool isHost = false;
    int playersInRoom = 0;
    std::string roomName;
    // The player's own nickname.
    std::string nickname;
    // The role revealed to this player; nothing before the reveal.
    std::optional<std::int32_t> role;
    std::optional<engine::Vec2> self;
    bool alive = true;
    std::vector<SeenAvatar> others;
    // The bodies (shown ones) and bullets in flight within vision.
    std::vector<SeenAvatar> bodies;
    std::vector<SeenAvatar> bullets;
    // The smoke puffs of deaths within vision: where a player has just been killed.
    std::vector<SeenAvatar> deaths;
    // Every avatar the scene shows, the own included (the waiting room shows them all).
    int avatarsShown = 0;
    // Where this player's highlighted stations stand.
    std::vector<engine::Vec2> stations;
    // The open mini-game's root, or 0.
    engine::ObjectId openTask = 0;
    // A screen that stops walking is open (mini-game, kill, vote, chat, pads, start).
    bool blockingScreen = false;
    bool errorShown = false;
    // Where the repair pointer leads (the spot of the sabotage on), while the warning shows.
    std::optional<engine::Vec2> repairAt;
    // The points the open hack tablet shows; nothing while no tablet is open.
    std::optional<int> tabletPoints;
    // The room info window is open, and what it shows of each setting (toggles as "1" or "0").
    bool roomInfoOpen = false;
    std::map<std::string, std::string> roomSettingsShown;
    // The room list's entries: each entry's control and the nickname it shows.
    std::vector<std::pair<std::string, std::string>> listedRooms;
    // Devices: where the map's teleport pads lie, whether the pad underfoot is lit for this player, whether
    // the pad chooser is open, and where the camera station stands.
    std::vector<engine::Vec2> pads;
    bool onLitPad = false;
    bool choosing = false;
    std::optional<engine::Vec2> cameraStation;
    // The scanner: its list is open, the rows it shows (each row's control, named with the player's avatar
    // id) and whether a scan runs on the tablet.
    bool scannerOpen = false;
    std::vector<std::string> scannerRows;
    bool scanning = false;
};

}  // namespace jelly::bots
