/*
 * Declares the client's half of an in-memory connection: an id into link state shared with the
 * hub, and two flags. cut_ stops traffic but leaves a time-out to be reported, while closed_ marks
 * the end as final.
 */
#pragma once

#include <memory>

#include "platform/realtime/transport.h"
#include "server/in_process_link.h"

namespace jelly::server {

// A client's end of an in-process connection.
class InProcessClientTransport : public realtime::Transport {
  public:
    InProcessClientTransport(std::shared_ptr<InProcessLinks> links, ConnectionId id);
    ~InProcessClientTransport() override;

    void send(const realtime::SharedBytes& bytes, realtime::Channel channel) override;
    bool receive(double now, realtime::Incoming& out) override;
    void close() override;
    void cut() override;
    bool isOpen() const override;

  private:
    std::shared_ptr<InProcessLinks> links_;
    ConnectionId id_;
    bool closed_ = false;
    bool cut_ = false;
};

}  // namespace jelly::server
