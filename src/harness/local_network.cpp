#include "harness/local_network.h"

#include <algorithm>

namespace jelly::harness {

using session::GameSession;

LocalNetwork::LocalNetwork(server::LinkConditions conditions, std::uint64_t seed)
    : hub_(conditions, seed), refereeHub_({}, seed, true), seed_(seed) {
    service_.addTransport(hub_);
}

LocalNetwork::~LocalNetwork() {
    // Sessions disconnect as they go; the service must still be there to take it.
    sessions_.clear();
    referees_.reset();
}

void LocalNetwork::useReferees(RefereeDesk::Install install) {
    // One desk per network: the service takes the trusted hub once.
    if (referees_) return;
    referees_ = std::make_unique<ServiceReferees>(service_, refereeHub_, std::move(install), seed_);
}

GameSession& LocalNetwork::addSession(const std::string& name, const std::filesystem::path& root,
                                      std::uint64_t seed, engine::LogLevel echoLevel) {
    engine::ClientConfig cfg;
    cfg.name = name;
    cfg.folders = engine::Folders::under(root / name);
    cfg.seed = seed;
    cfg.echoLevel = echoLevel;
    return addSession(std::move(cfg));
}

GameSession& LocalNetwork::addSession(engine::ClientConfig config) {
    sessions_.push_back(std::make_unique<GameSession>(std::move(config), hub_));
    return *sessions_.back();
}

// Erasing destroys the session and moves later ones down one index; an unknown session is ignored.
void LocalNetwork::removeSession(GameSession& session) {
    auto it =
        std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& s) { return s.get() == &session; });
    if (it != sessions_.end()) sessions_.erase(it);
}

std::vector<GameSession*> LocalNetwork::sessions() const {
    std::vector<GameSession*> out;
    for (const auto& s : sessions_) out.push_back(s.get());
    return out;
}

void LocalNetwork::frame() {
    ++frame_;
    service_.service(time());
    if (referees_) referees_->frame();
    for (size_t i = 0; i < sessions_.size(); ++i) sessions_[i]->frame();
}

}  // namespace jelly::harness
