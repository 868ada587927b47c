#pragma once

// Asio on its own, without Boost; the build defines ASIO_STANDALONE for every target that links the network
// library, and this check keeps a file that forgot from picking up a different configuration.
#ifndef ASIO_STANDALONE
#error "ASIO_STANDALONE must be defined: link jelly_realtime_net"
#endif

#include <asio/io_context.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/ip/tcp.hpp>
