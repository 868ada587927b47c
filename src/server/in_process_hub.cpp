#include "server/in_process_hub.h"

#include "server/in_process_client_transport.h"

namespace jelly::server {

using realtime::Channel;

InProcessHub::InProcessHub(LinkConditions conditions, std::uint64_t seed, bool trusted)
    : links_(std::make_shared<InProcessLinks>(conditions, seed)), trusted_(trusted) {}

std::unique_ptr<realtime::Transport> InProcessHub::open(realtime::Protocol) {
    return openFrom({});
}

std::unique_ptr<realtime::Transport> InProcessHub::openFrom(const std::string& address) {
    const ConnectionId id = links_->nextId++;
    links_->links[id].clientNow = links_->serviceNow;
    links_->links[id].address = address;
    ServerIncoming item{ServerIncoming::Type::Connected, id, nullptr, realtime::DisconnectCause::None};
    links_->toService.push(links_->serviceNow, true, std::move(item));
    return std::make_unique<InProcessClientTransport>(links_, id);
}

bool InProcessHub::receive(double now, ServerIncoming& out) {
    links_->serviceNow = now;
    return links_->toService.pop(now, out);
}

void InProcessHub::send(ConnectionId connection, const realtime::SharedBytes& bytes, Channel channel) {
    const auto it = links_->links.find(connection);
    if (it == links_->links.end() || !it->second.open) return;
    // Dated by the client's clock, because the client's own receive decides when the item is due.
    const double due = links_->dueTime(it->second.clientNow, channel);
    if (due < 0.0) return;
    it->second.toClient.push(
        due, channel == Channel::Reliable,
        {ServerIncoming::Type::Message, connection, bytes, realtime::DisconnectCause::None});
}

std::string InProcessHub::addressOf(ConnectionId connection) const {
    const auto it = links_->links.find(connection);
    return it == links_->links.end() ? std::string() : it->second.address;
}

void InProcessHub::disconnect(ConnectionId connection, realtime::DisconnectCause cause) {
    const auto it = links_->links.find(connection);
    if (it == links_->links.end() || !it->second.open) return;
    // Later sends now stop at the open check, but the entry stays so that the client can still
    // take the Disconnected item.
    it->second.open = false;
    it->second.toClient.push(it->second.clientNow + links_->conditions.delay, true,
                             {ServerIncoming::Type::Disconnected, connection, nullptr, cause});
}

}  // namespace jelly::server
