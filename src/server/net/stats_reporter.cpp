#include "server/net/stats_reporter.h"

#include <cstdio>

namespace jelly::server::net {

std::optional<std::string> StatsReporter::poll(double now, const NetCounters& net,
                                               const ServiceCounters& service, std::size_t rooms) {
    if (last_ < 0.0) {
        last_ = now;
        previous_ = net;
        return std::nullopt;
    }
    const double elapsed = now - last_;
    if (elapsed < interval_ || elapsed <= 0.0) return std::nullopt;
    const auto rate = [elapsed](std::uint64_t current, std::uint64_t before) {
        return static_cast<double>(current - before) / elapsed;
    };
    char head[320];
    std::snprintf(head, sizeof head,
                  "rooms=%zu clients=%llu msg_in=%.0f/s msg_out=%.0f/s bytes_in=%.0f/s bytes_out=%.0f/s "
                  "udp_in=%.0f/s udp_out=%.0f/s "
                  "rounds=%.0f/s dropped:",
                  rooms, static_cast<unsigned long long>(net.clients),
                  rate(net.messagesIn, previous_.messagesIn), rate(net.messagesOut, previous_.messagesOut),
                  rate(net.bytesIn, previous_.bytesIn), rate(net.bytesOut, previous_.bytesOut),
                  rate(net.datagramsIn, previous_.datagramsIn),
                  rate(net.datagramsOut, previous_.datagramsOut), rate(net.rounds, previous_.rounds));
    std::string line = head;
    for (std::size_t r = 0; r < kDropReasonCount; ++r) {
        line += " " + std::string(dropReasonName(static_cast<DropReason>(r))) + "=" +
                std::to_string(net.dropped[r]);
    }
    line += " held=" + std::to_string(net.held) + " released=" + std::to_string(net.released);
    line +=
        " malformed=" + std::to_string(service.malformed) +
        " failed=" + std::to_string(service.failedRequests) + " refused=" + std::to_string(service.refused) +
        " overlimit=" + std::to_string(service.overLimit) + " stored=" + std::to_string(service.storedBytes);
    // Relayed traffic the service refused by the rules no lag explains, and the senders cut for it.
    static constexpr const char* kRelayReasons[] = {"nothost", "notreferee", "forged", "notowner"};
    line += " rules:";
    for (std::size_t r = 0; r < static_cast<std::size_t>(RelayRefusal::kCount); ++r)
        line += " " + std::string(kRelayReasons[r]) + "=" + std::to_string(service.relayRefused[r]);
    line += " cut=" + std::to_string(service.rulebreakersDropped);
    line += " otherversion=" + std::to_string(service.otherProtocol) +
            " barred=" + std::to_string(service.barredJoins);
    last_ = now;
    previous_ = net;
    return line;
}

}  // namespace jelly::server::net
