#pragma once

#include <cstddef>

namespace jelly::server::net {

// What a public server allows each client; every limit has a command-line option. Times are in seconds.
struct NetLimits {
    // Larger messages are dropped (UDP) or end the connection (TCP, where the stream cannot skip them).
    std::size_t maxMessageBytes = 64 * 1024;
    // Clients over both transports together; one more is turned away with a cause.
    std::size_t maxClients = 4000;
    // Sustained messages per second per client, and the burst above it; excess state is dropped and counted,
    // excess reliable messages are held.
    double messagesPerSecond = 120.0;
    double messageBurst = 240.0;
    // A client that has had messages dropped in this many consecutive seconds is disconnected.
    int floodSeconds = 5;
    // A connection that has sent no message this long after it opened is closed.
    double connectTimeout = 10.0;
    // A connection from which nothing at all (not even a keep-alive) arrives this long is closed; over ENet
    // it is also how long a reliable message may go unacknowledged (resent meanwhile at a steady pace).
    double idleTimeout = 20.0;
    // A quiet TCP connection gets a keep-alive this often, so that the client can tell a lost server.
    double keepAliveInterval = 1.0;
    // Bytes waiting for a slow TCP reader; beyond it state is dropped and reliable messages end the
    // connection.
    std::size_t maxQueuedBytes = 4u << 20;
    // Reliable messages over the rate are held and served later; a client with more than this many held (or
    // this many bytes) is disconnected, since a reliable message is never dropped.
    std::size_t maxHeldMessages = 1024;
    std::size_t maxHeldBytes = 1u << 20;
    // A TCP frame that has begun must be complete within this many seconds.
    double frameTimeout = 5.0;
    // Connections from one address, over both transports together; the rest of the slots stay for others.
    std::size_t maxPerAddress = 64;
};

}  // namespace jelly::server::net
