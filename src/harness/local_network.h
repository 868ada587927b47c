#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/service_referees.h"
#include "platform/session/game_session.h"
#include "server/in_process_hub.h"
#include "server/service.h"

namespace jelly::harness {

// The service and any number of player programs in one process, advanced together frame by frame: what tests,
// `jelly sim` and `jelly play` with bots run on.
class LocalNetwork {
  public:
    explicit LocalNetwork(server::LinkConditions conditions = {}, std::uint64_t seed = 1);
    ~LocalNetwork();

    // Gives every room created from now on a referee: a client with the game `install` puts on it, run by the
    // service's side of this network, and the service checks relayed traffic against the game's rules.
    void useReferees(RefereeDesk::Install install);
    // The referees, or nullptr when the rooms have none.
    RefereeDesk* referees() { return referees_ ? &referees_->desk() : nullptr; }
    // Adds a player program whose folders live under root/<name> and whose generator uses the seed.
    session::GameSession& addSession(const std::string& name, const std::filesystem::path& root,
                                     std::uint64_t seed,
                                     engine::LogLevel echoLevel = engine::LogLevel::Error);
    // Adds a player program made exactly as configured (a person's own folders, say).
    session::GameSession& addSession(engine::ClientConfig config);
    // Removes a player program as if its process ended.
    void removeSession(session::GameSession& session);
    std::vector<session::GameSession*> sessions() const;
    session::GameSession& session(size_t index) { return *sessions_.at(index); }
    size_t size() const { return sessions_.size(); }

    // One frame: the service handles what arrived, then every session runs its frame in turn.
    void frame();
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until the condition holds or the limit of game seconds passes; true when it held.
    template <class Pred>
    bool runUntil(Pred pred, double maxSeconds) {
        int limit = static_cast<int>(maxSeconds * engine::Clock::kFramesPerSecond);
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }

    server::Service& service() { return service_; }
    server::InProcessHub& hub() { return hub_; }
    // Game time of the network's own clock, which runs with the sessions' frames.
    double time() const { return static_cast<double>(frame_) / engine::Clock::kFramesPerSecond; }

  private:
    server::InProcessHub hub_;
    // The referees' own connections, which the service trusts (and which no network impairs).
    server::InProcessHub refereeHub_;
    server::Service service_;
    std::vector<std::unique_ptr<session::GameSession>> sessions_;
    std::unique_ptr<ServiceReferees> referees_;
    std::uint64_t seed_;
    std::int64_t frame_ = 0;
};

}  // namespace jelly::harness
