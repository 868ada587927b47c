#include "platform/realtime/transport.h"

namespace jelly::realtime {

std::string_view disconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::DisconnectByClientLogic:
            return "DisconnectByClientLogic";
        case DisconnectCause::DisconnectByServerLogic:
            return "DisconnectByServerLogic";
        case DisconnectCause::ServerTimeout:
            return "ServerTimeout";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::ExceptionOnConnect:
            return "ExceptionOnConnect";
        case DisconnectCause::Exception:
            return "Exception";
        case DisconnectCause::DisconnectByServer:
            return "DisconnectByServer";
        case DisconnectCause::MaxCcuReached:
            return "MaxCcuReached";
        case DisconnectCause::DisconnectByOperationLimit:
            return "DisconnectByOperationLimit";
        case DisconnectCause::OtherProtocolVersion:
            return "OtherProtocolVersion";
    }
    return "Unknown";
}

}  // namespace jelly::realtime
