#pragma once

#include <cstdint>
#include <string_view>

namespace jelly::realtime {

// Why the service turned down a create or join; the codes and texts are what the game shows.
enum class ErrorCode : std::int32_t {
    Ok = 0,
    InvalidOperation = 32767,
    GameIdAlreadyExists = 32766,
    GameFull = 32765,
    GameClosed = 32764,
    NoRandomMatchFound = 32760,
    GameDoesNotExist = 32758,
    InvalidFilter = 32757,
    // A request would take more than the service allows one client (keys, sizes, rate).
    OperationLimitReached = 32743,
    // The client speaks another version of the message table: it must be updated.
    OtherProtocolVersion = 32742,
    // The room's owner removed this player, whose token or address may not join the room again.
    BarredFromRoom = 32741,
};

// The text sent with a code, e.g. "Game full".
std::string_view errorText(ErrorCode code);

}  // namespace jelly::realtime
