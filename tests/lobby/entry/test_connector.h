#pragma once

#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/realtime/transport.h"

namespace jelly::lobby::testing {

// A connection the test can cut as if the service had gone away.
class CuttableTransport : public realtime::Transport {
  public:
    struct Cut {
        bool cut = false;
        bool reported = false;
        realtime::DisconnectCause cause = realtime::DisconnectCause::None;
    };
    CuttableTransport(std::unique_ptr<realtime::Transport> inner, std::shared_ptr<Cut> cut)
        : inner_(std::move(inner)), cut_(std::move(cut)) {}
    void send(const realtime::SharedBytes& bytes, realtime::Channel channel) override {
        if (!cut_->cut) inner_->send(bytes, channel);
    }
    bool receive(double now, realtime::Incoming& out) override {
        if (!cut_->cut) return inner_->receive(now, out);
        if (cut_->reported) return false;
        cut_->reported = true;
        out = {realtime::Incoming::Type::Disconnected, nullptr, cut_->cause};
        return true;
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return !cut_->cut && inner_->isOpen(); }

  private:
    std::unique_ptr<realtime::Transport> inner_;
    std::shared_ptr<Cut> cut_;
};

// Opens connections through another connector (or none at all, an unreachable service), noting every attempt
// with its protocol and the client's game time.
class TestConnector : public realtime::Connector {
  public:
    struct Attempt {
        realtime::Protocol protocol;
        double time;
    };

    explicit TestConnector(realtime::Connector* inner) : inner_(inner) {}

    std::unique_ptr<realtime::Transport> open(realtime::Protocol protocol) override {
        attempts.push_back({protocol, clock ? clock->time() : 0.0});
        if (!inner_) return nullptr;
        auto transport = inner_->open(protocol);
        if (!transport) return nullptr;
        last_ = std::make_shared<CuttableTransport::Cut>();
        return std::make_unique<CuttableTransport>(std::move(transport), last_);
    }
    // Ends the latest connection: the client hears the cause, the service sees the connection close.
    void cutLatest(realtime::DisconnectCause cause) {
        if (!last_) return;
        last_->cause = cause;
        last_->cut = true;
    }

    const engine::Clock* clock = nullptr;
    std::vector<Attempt> attempts;

  private:
    realtime::Connector* inner_;
    std::shared_ptr<CuttableTransport::Cut> last_;
};

}  // namespace jelly::lobby::testing
