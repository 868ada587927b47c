#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "harness/referee_desk.h"
#include "server/in_process_hub.h"
#include "server/service.h"

namespace jelly::harness {

// Gives every room a service creates from now on a referee: the desk that runs them over `hub` (a trusted
// in-process transport, which this adds to the service), the game's relay rules, and a folder of their own
// that goes with this object. The service and the hub must outlive it; whoever runs the service calls frame()
// at the game's frame rate.
class ServiceReferees {
  public:
    ServiceReferees(server::Service& service, server::InProcessHub& hub, RefereeDesk::Install install,
                    std::uint64_t seed = 1);
    ~ServiceReferees();
    ServiceReferees(const ServiceReferees&) = delete;
    ServiceReferees& operator=(const ServiceReferees&) = delete;

    void frame() { desk_->frame(); }
    RefereeDesk& desk() { return *desk_; }

  private:
    server::Service& service_;
    std::filesystem::path root_;
    std::unique_ptr<RefereeDesk> desk_;
};

}  // namespace jelly::harness
