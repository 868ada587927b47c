/*
 * Turns each drop reason into the short word shown for it in the status line, through a switch
 * without a default, so that compiler warnings can point out a reason added without a name.
 */
#include "server/net/net_counters.h"

namespace jelly::server::net {

std::string_view dropReasonName(DropReason reason) {
    switch (reason) {
        case DropReason::Oversized:
            return "oversized";
        case DropReason::RateLimited:
            return "rate";
        case DropReason::ServerFull:
            return "full";
        case DropReason::BadFrame:
            return "badframe";
        case DropReason::SlowReader:
            return "slowreader";
        case DropReason::Flooding:
            return "flooder";
        case DropReason::ConnectTimeout:
            return "connecttimeout";
        case DropReason::IdleTimeout:
            return "idletimeout";
        case DropReason::SlowFrame:
            return "slowframe";
        case DropReason::AddressFull:
            return "addressfull";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

}  // namespace jelly::server::net
