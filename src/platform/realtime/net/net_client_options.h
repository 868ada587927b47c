#pragma once

#include <cstddef>

namespace jelly::realtime::net {

// Limits and timers of a client's network connection. Times are in seconds of the client's clock (the `now`
// given to receive), except ENet's own resend and ping timers, which run on the wall clock.
struct NetClientOptions {
    // A connection not established by then ends with "ExceptionOnConnect".
    double connectTimeout = 5.0;
    // Nothing heard from the service for this long ends the connection with "ClientTimeout". Over ENet it is
    // the shortest time a reliable message may go unacknowledged before the connection ends, and only once
    // ENet has sent it `resendTries` times: a lost server is noticed within it on a good link.
    double idleTimeout = 10.0;
    // Over ENet, a reliable message unacknowledged for this long ends the connection whatever the tries: on
    // a slow lossy link ENet doubles its resend time after each loss, so the tries take much longer there.
    double lossyLinkTimeout = 30.0;
    // Sends of one reliable message (the first and its resends) before ENet may give up after idleTimeout;
    // at 20 % loss each way a message and its acknowledgement both get through only two tries in three.
    int resendTries = 7;
    // A quiet TCP connection sends a keep-alive this often.
    double keepAliveInterval = 1.0;
    // The largest message accepted from the service.
    std::size_t maxMessageBytes = 1u << 20;
};

}  // namespace jelly::realtime::net
