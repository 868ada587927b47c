/*
 * Carries one client's messages through queues shared with the service, and turns a cut or a close
 * into Disconnected items. Nothing here runs on its own: receive stores the caller's time in the
 * link, and send, cut and close date their items by that stored time. The link's entry in the
 * shared map stands for the connection, so once it is erased this end can neither send nor
 * receive.
 */
#include "server/in_process_client_transport.h"

namespace jelly::server {

using realtime::Channel;
using realtime::DisconnectCause;

InProcessClientTransport::InProcessClientTransport(std::shared_ptr<InProcessLinks> links, ConnectionId id)
    : links_(std::move(links)), id_(id) {}

InProcessClientTransport::~InProcessClientTransport() {
    close();
}

void InProcessClientTransport::send(const realtime::SharedBytes& bytes, Channel channel) {
    if (!isOpen() || cut_) return;
    // Indexing a map would create a missing entry; isOpen has just found this one, so none is
    // made.
    const double now = links_->links[id_].clientNow;
    const double due = links_->dueTime(now, channel);
    if (due < 0.0) return;
    ServerIncoming item{ServerIncoming::Type::Message, id_, bytes, DisconnectCause::None};
    links_->toService.push(due, channel == Channel::Reliable, std::move(item));
}

bool InProcessClientTransport::receive(double now, realtime::Incoming& out) {
    const auto it = links_->links.find(id_);
    if (it == links_->links.end()) return false;
    it->second.clientNow = now;
    ServerIncoming item;
    if (cut_) {
        // Nothing gets through a cut connection; the end is heard once the time-out has passed.
        while (it->second.toClient.pop(now, item)) {
        }
        // With a cut at 3.0 and a time-out of 10 seconds, calls before 13.0 return false. The
        // first call from then on reports ClientTimeout and erases the link, so the end is
        // reported once.
        if (now < it->second.cutAt + kCutTimeoutSeconds) return false;
        out = {realtime::Incoming::Type::Disconnected, nullptr, DisconnectCause::ClientTimeout};
        links_->links.erase(it);
        closed_ = true;
        return true;
    }
    if (!it->second.toClient.pop(now, item)) return false;
    if (item.type == ServerIncoming::Type::Disconnected) {
        out = {realtime::Incoming::Type::Disconnected, nullptr, item.cause};
        links_->links.erase(it);
        closed_ = true;
    } else {
        out = {realtime::Incoming::Type::Message, std::move(item.bytes), DisconnectCause::None};
    }
    return true;
}

void InProcessClientTransport::cut() {
    if (closed_ || cut_) return;
    const auto it = links_->links.find(id_);
    if (it == links_->links.end()) return;
    cut_ = true;
    it->second.cutAt = it->second.clientNow;
    // The service times the quiet connection out after the same time.
    ServerIncoming item{ServerIncoming::Type::Disconnected, id_, nullptr, DisconnectCause::ServerTimeout};
    // Pushed as reliable, so it cannot come due ahead of reliable messages this client sent before
    // the cut.
    links_->toService.push(it->second.cutAt + kCutTimeoutSeconds, true, std::move(item));
}

void InProcessClientTransport::close() {
    if (closed_) return;
    if (cut_) {
        // The service already hears of the end through its time-out.
        closed_ = true;
        // Erasing without queueing anything keeps the service from hearing of the same end twice.
        links_->links.erase(id_);
        return;
    }
    closed_ = true;
    const auto it = links_->links.find(id_);
    if (it == links_->links.end()) return;
    // Both values are copied before the erase invalidates the iterator. A link the service has
    // already disconnected is not open, and gets no Disconnected item back.
    const bool wasOpen = it->second.open;
    const double now = it->second.clientNow;
    links_->links.erase(it);
    if (wasOpen) {
        ServerIncoming item{ServerIncoming::Type::Disconnected, id_, nullptr,
                            DisconnectCause::DisconnectByClientLogic};
        links_->toService.push(now + links_->conditions.delay, true, std::move(item));
    }
}

bool InProcessClientTransport::isOpen() const {
    if (closed_ || cut_) return false;
    const auto it = links_->links.find(id_);
    return it != links_->links.end() && it->second.open;
}

}  // namespace jelly::server
