#pragma once

#include <string_view>

namespace jelly::lobby {

// Names of the room info window and its controls: what the ROOM control, bots, tests and the window find
// them by. A setting's controls are named after its key: "Plus_" + key, "Minus_" + key, "Value_" + key.
struct RoomInfoNames {
    static constexpr std::string_view windowTemplate = "RoomInfoWindow";
    static constexpr std::string_view window = "RoomInfoWindow";
    // The window carries this tag while it is open; the room's changes refresh it through the tag.
    static constexpr std::string_view customizeTag = "customize";
    static constexpr std::string_view closeButton = "RoomInfoClose";
    static constexpr std::string_view roomCode = "RoomInfoCode";
    static constexpr std::string_view publicSwitch = "PublicSwitch";
    static constexpr std::string_view publicFace = "PublicFace";
    static constexpr std::string_view privateFace = "PrivateFace";
    static constexpr std::string_view plusPrefix = "Plus_";
    static constexpr std::string_view minusPrefix = "Minus_";
    static constexpr std::string_view valuePrefix = "Value_";
    // The window's two pages, the controls that switch between them, and on the players page each player's
    // row and kick control, named after the player's actor number ("Kick_3").
    static constexpr std::string_view rulesPage = "RoomInfoRules";
    static constexpr std::string_view playersPage = "RoomInfoPlayers";
    static constexpr std::string_view playersButton = "RoomInfoPlayersButton";
    static constexpr std::string_view rulesButton = "RoomInfoRulesButton";
    static constexpr std::string_view playerRowPrefix = "PlayerRow_";
    static constexpr std::string_view kickPrefix = "Kick_";
};

}  // namespace jelly::lobby
