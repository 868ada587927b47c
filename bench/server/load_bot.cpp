#include "bench/server/load_bot.h"

namespace jelly::bench {

using realtime::Value;

LoadBot::LoadBot(realtime::Connector& connector, int room, int seat, std::uint32_t seed,
                 realtime::Protocol protocol)
    : client_(connector),
      roomName_("R" + std::to_string(room)),
      seat_(seat),
      protocol_(protocol),
      random_(seed) {
    client_.addListener(*this);
    client_.setObjectHost(this);
    std::uniform_real_distribution<double> phase(0.0, 2.0);
    nextEvent_ = phase(random_);
    nextCall_ = phase(random_);
}

LoadBot::~LoadBot() {
    client_.removeListener(*this);
}

void LoadBot::onConnected() {
    if (client_.inRoom()) return;
    if (seat_ == 0) {
        realtime::RoomOptions options;
        options.maxPlayers = kSeats;
        client_.createRoom(roomName_, options);
    } else {
        // Joiners wait a little for the creator; a "does not exist" answer retries.
        joinAfter_ = now_ + 0.3;
    }
}

void LoadBot::onJoinedRoom() {
    avatar_ = client_.createObject("Avatar");
}

bool LoadBot::due(double now) const {
    // Often enough for the connection's resends and keep-alives, which need no arrival to be due.
    constexpr double kQuietSeconds = 0.02;
    // A beat a rounding error away counts as reached, as the client itself counts it.
    constexpr double kBeatTolerance = 1e-6;
    return !ready() || now >= nextEvent_ || now >= nextCall_ ||
           now + kBeatTolerance >= client_.nextStateTime() || now - now_ >= kQuietSeconds;
}

void LoadBot::frame(double now, bool measuring) {
    now_ = now;
    measuring_ = measuring;
    if (!connectAsked_) {
        connectAsked_ = true;
        client_.connect("1.1", roomName_ + "-" + std::to_string(seat_), protocol_);
    }
    if (joinAfter_ >= 0.0 && now >= joinAfter_ && client_.isConnected() && !client_.inRoom()) {
        joinAfter_ = -1.0;
        client_.joinRoom(roomName_);
    }
    if (avatar_ != 0) {
        realtime::ObjectState state;
        state.x = static_cast<float>(now);
        client_.setObjectState(avatar_, state);
        if (now >= nextEvent_) {
            nextEvent_ += 1.0;
            client_.raiseEvent(5, {Value(static_cast<float>(now))});
        }
        if (now >= nextCall_) {
            nextCall_ += 2.0;
            client_.call(avatar_, "Ping", realtime::CallTarget::All, {Value(static_cast<float>(now))});
        }
    }
    client_.service(now);
    observeStates();
}

void LoadBot::observeStates() {
    for (const auto& [id, object] : client_.objects()) {
        if (id == avatar_ || !object.hasState) continue;
        std::int32_t& seen = seenSequence_[id];
        if (object.stateSequence == seen) continue;
        seen = object.stateSequence;
        record(object.state.x);
    }
}

void LoadBot::onEvent(std::uint8_t, const realtime::ValueArray& payload, std::int32_t) {
    if (const float* sent = payload.empty() ? nullptr : payload[0].get<float>()) record(*sent);
}

bool LoadBot::deliverCall(std::int32_t, const std::string&, const realtime::ValueArray& args,
                          std::int32_t sender) {
    // A call to all runs at once in the caller's own client; only other clients' calls measure the network.
    const float* sent = args.empty() ? nullptr : args[0].get<float>();
    if (sender != client_.localActor() && sent != nullptr) record(*sent);
    return true;
}

void LoadBot::record(float sentAt) {
    if (!measuring_) return;
    ++delivered_;
    latencies_.push_back(static_cast<float>(now_) - sentAt);
}

}  // namespace jelly::bench
