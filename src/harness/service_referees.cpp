#include "harness/service_referees.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "harness/relay_rules_of_game.h"

namespace jelly::harness {

namespace {

// A folder of the referees' own under the system's temporary folder (they keep nothing there as a rule).
std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jelly-referees-XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data())) return made;
    return std::filesystem::temp_directory_path() / "jelly-referees";
}

}  // namespace

ServiceReferees::ServiceReferees(server::Service& service, server::InProcessHub& hub,
                                 RefereeDesk::Install install, std::uint64_t seed)
    : service_(service), root_(freshFolder()) {
    desk_ = std::make_unique<RefereeDesk>(hub, std::move(install), root_, seed);
    service_.addTransport(hub);
    service_.setRelayRules(relayRulesOfGame());
    service_.setRefereeHost(desk_.get());
}

ServiceReferees::~ServiceReferees() {
    service_.setRefereeHost(nullptr);
    // The referees disconnect as they go, through a hub the service still holds.
    desk_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

}  // namespace jelly::harness
