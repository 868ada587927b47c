#include "platform/realtime/error_code.h"

namespace jelly::realtime {

std::string_view errorText(ErrorCode code) {
    switch (code) {
        case ErrorCode::Ok:
            return "Ok";
        case ErrorCode::InvalidOperation:
            return "Operation not allowed in this state";
        case ErrorCode::GameIdAlreadyExists:
            return "A game with the specified id already exist.";
        case ErrorCode::GameFull:
            return "Game full";
        case ErrorCode::GameClosed:
            return "Game closed";
        case ErrorCode::NoRandomMatchFound:
            return "No match found";
        case ErrorCode::GameDoesNotExist:
            return "Game does not exist";
        case ErrorCode::InvalidFilter:
            return "Invalid SQL filter";
        case ErrorCode::OperationLimitReached:
            return "Operation limit reached";
        case ErrorCode::OtherProtocolVersion:
            return "The service speaks another protocol version; update the game";
        case ErrorCode::BarredFromRoom:
            return "You were removed from this room by its owner";
    }
    return "Unknown error";
}

}  // namespace jelly::realtime
