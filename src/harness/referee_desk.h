#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/session/game_session.h"
#include "server/in_process_hub.h"
#include "server/referee_host.h"

namespace jelly::harness {

// The referees of a service's rooms: one game client per room, with no avatar, joined to its room over a
// connection the service trusts and run in the service's own process, frame by frame.
class RefereeDesk : public server::RefereeHost {
  public:
    // Puts the game on a referee's client; returns what is wrong, or an empty string.
    using Install = std::function<std::string(engine::Client&)>;

    // `hub` is the trusted transport the service serves; the referees' folders go under `root` (they keep
    // nothing there as a rule).
    RefereeDesk(server::InProcessHub& hub, Install install, std::filesystem::path root,
                std::uint64_t seed = 1);
    ~RefereeDesk() override;
    RefereeDesk(const RefereeDesk&) = delete;
    RefereeDesk& operator=(const RefereeDesk&) = delete;

    void roomOpened(const std::string& room) override;
    void roomClosed(const std::string& room) override;

    // Starts the referees asked for, runs one frame of each, and ends those whose room has closed.
    void frame();

    std::size_t count() const { return seats_.size(); }
    // Referees that failed and left their rooms.
    std::size_t failures() const { return failures_; }
    // Every referee running now, in room order.
    template <class Fn>
    void forEach(Fn fn) const {
        for (const auto& [room, seat] : seats_) fn(room, *seat.session);
    }
    // The referee of a room, or nullptr.
    session::GameSession* refereeOf(const std::string& room) const;

  private:
    struct Seat {
        std::unique_ptr<session::GameSession> session;
        bool asked = false;
    };

    server::InProcessHub& hub_;
    Install install_;
    std::filesystem::path root_;
    std::uint64_t seed_;
    std::uint64_t started_ = 0;
    std::size_t failures_ = 0;
    std::map<std::string, Seat> seats_;
    std::vector<std::string> opening_;
    std::vector<std::string> closing_;
};

}  // namespace jelly::harness
