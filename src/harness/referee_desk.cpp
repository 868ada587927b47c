#include "harness/referee_desk.h"

#include <algorithm>

namespace jelly::harness {

namespace {
constexpr const char* kRefereeVersion = "referee";
constexpr const char* kRefereeName = "referee";
}  // namespace

RefereeDesk::RefereeDesk(server::InProcessHub& hub, Install install, std::filesystem::path root,
                         std::uint64_t seed)
    : hub_(hub), install_(std::move(install)), root_(std::move(root)), seed_(seed) {}

RefereeDesk::~RefereeDesk() = default;

void RefereeDesk::roomOpened(const std::string& room) {
    opening_.push_back(room);
}

void RefereeDesk::roomClosed(const std::string& room) {
    closing_.push_back(room);
}

session::GameSession* RefereeDesk::refereeOf(const std::string& room) const {
    const auto it = seats_.find(room);
    return it == seats_.end() ? nullptr : it->second.session.get();
}

void RefereeDesk::frame() {
    for (const auto& room : closing_) {
        std::erase(opening_, room);
        seats_.erase(room);
    }
    closing_.clear();
    for (const auto& room : opening_) {
        if (seats_.count(room) != 0) continue;
        engine::ClientConfig config;
        config.name = std::string(kRefereeName) + "-" + room;
        config.folders = engine::Folders::under(root_ / ("referee-" + std::to_string(++started_)));
        // Each referee draws from a generator of its own, the same for the same rooms in the same order.
        config.seed = seed_ * 1000003u + started_;
        auto session = std::make_unique<session::GameSession>(std::move(config), hub_);
        // Nobody ever looks at a referee's screen, so what only the picture needs is never made.
        session->client().setScreenDrawn(false);
        if (install_) {
            const std::string problem = install_(session->client());
            if (!problem.empty()) session->client().log().error("The referee has no game: " + problem);
        }
        session->network().setFollowHostScene(true);
        session->network().connect(kRefereeVersion, kRefereeName);
        seats_[room].session = std::move(session);
    }
    opening_.clear();
    std::vector<std::string> failed;
    for (auto& [room, seat] : seats_) {
        auto& net = seat.session->network();
        if (!seat.asked && net.isConnected()) seat.asked = net.joinAsReferee(room);
        // A fault in one referee ends its own room (the service closes a room whose referee goes), never the
        // others nor the process.
        try {
            seat.session->frame();
        } catch (const std::exception& e) {
            seat.session->client().log().error(std::string("The referee of room ") + room +
                                               " failed and leaves it: " + e.what());
            failed.push_back(room);
        }
    }
    for (const auto& room : failed) {
        seats_.erase(room);
        ++failures_;
    }
}

}  // namespace jelly::harness
