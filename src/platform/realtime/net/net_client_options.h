#pragma once

#include <cstddef>

namespace jelly::realtime::net {

// Limits and timers of a client's network connection. Times are in seconds of the client's clock (the `now`
// given to receive), except ENet's own resend and ping timers, which run on the wall clock.
struct NetClientOptions {
    // A connection not established by then ends with "ExceptionOnConnect".
    double connectTimeout = 5.0;
    // Nothing heard from the service for this long ends the connection with "ClientTimeout". Over ENet it is
    // the time a reliable message may go unacknowledged before the connection ends; the message is resent at
    // a steady pace meanwhile (about twice the round trip), so at 20 % loss each way, where a message and its
    // acknowledgement both get through only two tries in three, twenty seconds of tries all failing does not
    // happen in a match.
    double idleTimeout = 20.0;
    // Over ENet, a reliable message unacknowledged for this long ends the connection in any case.
    double lossyLinkTimeout = 30.0;
    // A quiet TCP connection sends a keep-alive this often.
    double keepAliveInterval = 1.0;
    // The largest message accepted from the service.
    std::size_t maxMessageBytes = 1u << 20;
};

}  // namespace jelly::realtime::net
