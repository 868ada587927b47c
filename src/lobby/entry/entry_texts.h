#pragma once

namespace jelly::lobby {

// Every message the lobby's entry screens compose in code. Pairs are English, then Spanish.
struct EntryTexts {
    static constexpr const char* cannotConnectEn =
        "Can not connect to game servers, check your internet connection or try again later.";
    static constexpr const char* cannotConnectEs =
        "No se puede conectar a los servidores del juego, verifique su conexión a Internet o vuelva a "
        "intentarlo "
        "más tarde.";
    static constexpr const char* disconnectedEn = "Disconnected from server for: ";
    static constexpr const char* disconnectedEs = "Fuiste desconectado del servidor por: ";
    // The service refused this client for speaking another protocol version.
    static constexpr const char* otherVersionEn =
        "This server runs another version of Jelly; update the game.";
    static constexpr const char* otherVersionEs =
        "Este servidor usa otra versión de Jelly; actualiza el juego.";
    // A join refused because the room's owner removed this player from it.
    static constexpr const char* barredEn = "You were removed from this room by its owner.";
    static constexpr const char* barredEs = "El dueño de esta sala te expulsó de ella.";
    // The kick control beside another player's row of the room's player list (owner only).
    static constexpr const char* kickEn = "Kick";
    static constexpr const char* kickEs = "Expulsar";
    // English only.
    static constexpr const char* createNotConnected =
        "Room creation failed.\nYou are not connected to game server, check your internet conection or try "
        "again "
        "in 5 seconds.";
    static constexpr const char* joinNotConnected =
        "Room Joining failed.\nYou are not connected to game server, check your internet conection or try "
        "again "
        "in 5 seconds.";
    static constexpr const char* createFailed = "Room creation failed: ";
    static constexpr const char* joinFailed = "Join room failed: ";
    static constexpr const char* joinRandomFailed = "Join room by ID failed: ";
    static constexpr const char* failureEnd = ".";
    // Filter of the every-room list request made when the join-by-code window opens; every room passes it.
    static constexpr const char* everyRoomFilterTail = " != 50";
};

}  // namespace jelly::lobby
