#pragma once

#include <string_view>

namespace jelly::lobby {

// Names of the lobby's scenes, templates, tags and controls: what bots, tests and the window find them by.
struct LobbyNames {
    // Scenes.
    static constexpr std::string_view logoScene = "Logo";
    // registerLobbyScenes pairs this number with logoScene; it has to differ from the lobby's 1
    // and the match scene's 2.
    static constexpr int logoBuildIndex = 0;
    static constexpr std::string_view roomsScene = "Rooms";
    static constexpr int roomsBuildIndex = 1;

    // Templates.
    static constexpr std::string_view errorTemplate = "ErrorWindow";
    static constexpr std::string_view loadingTemplate = "LoadingScreen";
    // blackScreenTemplate, blackScreenTag and blackScreen hold the same text for three uses:
    // making the screen, tagging it and naming its root object.
    static constexpr std::string_view blackScreenTemplate = "JoinCreateBlack";
    static constexpr std::string_view joinWindowTemplate = "JoinRoomWindow";
    static constexpr std::string_view createOrJoinTemplate = "CreateOrJoinRoomCanvas";
    // The room list menu is given this name for its entries, so it must be the one that
    // registerAll registers.
    static constexpr std::string_view roomListingTemplate = "RoomListing";
    static constexpr std::string_view currentRoomTemplate = "CurrentRoomCanvas";
    static constexpr std::string_view playerListingTemplate = "PlayerListing";

    // Tags.
    static constexpr std::string_view errorTag = "Error";
    static constexpr std::string_view blackScreenTag = "JoinCreateBlack";

    // Scene objects.
    static constexpr std::string_view lobbyConnection = "ConnectionTest";
    static constexpr std::string_view roomsCanvases = "RoomsCanvases";
    static constexpr std::string_view createOrJoinRoomCanvas = "CreateOrJoinRoomCanvas";
    static constexpr std::string_view currentRoomCanvas = "CurrentRoomCanvas";
    static constexpr std::string_view logo = "Logo";
    static constexpr std::string_view errorWindow = "ErrorWindow";
    static constexpr std::string_view errorText = "ErrorText";
    static constexpr std::string_view loadingScreen = "LoadingScreen";
    static constexpr std::string_view loadingText = "LoadingText";
    static constexpr std::string_view blackScreen = "JoinCreateBlack";
    static constexpr std::string_view joinWindow = "JoinRoomWindow";
    static constexpr std::string_view title = "TitleText";
    static constexpr std::string_view nicknameLabel = "NicknameText";
    static constexpr std::string_view versionText = "VersionText";
    // The room list panel, its entries (named in the order they were made: "RoomEntry0", ...) and filters.
    static constexpr std::string_view roomListPanel = "RoomListPanel";
    static constexpr std::string_view roomListContent = "RoomListContent";
    static constexpr std::string_view roomEntryPrefix = "RoomEntry";
    static constexpr std::string_view roomEntryNickname = "RoomEntryNickname";
    static constexpr std::string_view roomEntryPlayers = "RoomEntryPlayers";
    // The current-room screen's player list and its entries' texts.
    static constexpr std::string_view playerList = "PlayerList";
    static constexpr std::string_view playerEntryText = "PlayerEntryText";
    static constexpr std::string_view kickButton = "PlayerEntryKick";
    static constexpr std::string_view readyText = "ReadyText";
    static constexpr std::string_view randomNumberText = "RandomNumberText";

    // Controls.
    static constexpr std::string_view createRoomButton = "CreateRoomButton";
    static constexpr std::string_view joinByCodeButton = "JoinByCodeButton";
    static constexpr std::string_view joinIdInput = "JoinIDInput";
    static constexpr std::string_view joinButton = "JoinButton";
    static constexpr std::string_view joinCloseButton = "JoinCloseButton";
    static constexpr std::string_view errorCloseButton = "ErrorCloseButton";
    static constexpr std::string_view nicknameField = "NicknameInput";
    static constexpr std::string_view refreshRoomsButton = "RefreshRoomsButton";
    static constexpr std::string_view filterOneDeserter = "FilterOneDeserter";
    static constexpr std::string_view filterTwoDeserters = "FilterTwoDeserters";
    static constexpr std::string_view filterDetective = "FilterDetective";
    static constexpr std::string_view filterPenalty = "FilterPenalty";
    static constexpr std::string_view readyButton = "ReadyButton";
    static constexpr std::string_view startRoomButton = "CurrentRoomStartButton";
    static constexpr std::string_view leaveRoomButton = "LeaveRoomButton";
    static constexpr std::string_view randomNumberButton = "RandomNumberButton";

    // Clips and the operations their end events call.
    static constexpr std::string_view logoClip = "logo";
    // Handed to the logo clip as its end message.
    static constexpr std::string_view logoEnded = "LogoEnded";
    // Registered with the clip player and asked for again by Loading, which destroys the screen at
    // once when no clip of this name plays.
    static constexpr std::string_view loadingCloseClip = "hide_loading";
    // HideLoading listens for this text and the closing clip sends it at its end; if the two
    // differed, the loading screen would stay.
    static constexpr std::string_view hideLoadingClose = "HideLoadingClose";
};

}  // namespace jelly::lobby
