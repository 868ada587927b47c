#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::meetings {

// Counts of what the meeting refused on this client, for logs and tests.
struct MeetingCounters {
    // An alert that came while a meeting was on, or outside play.
    std::uint64_t alertsIgnored = 0;
    // A vote from a dead or unknown voter.
    std::uint64_t votesDropped = 0;
    // A host's call that came twice, or a verdict with a missing avatar.
    std::uint64_t callsIgnored = 0;
};

// One per match scene: raises the meeting alert on this client and tells the others (SOSPECHA), and hears
// the reports of bodies (REPORT_BODY).
class Sospecha : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // The client's current one, or nullptr.
    static Sospecha* SusClass(engine::Client& client);
    static MeetingCounters& counters(engine::Client& client);

    // Raises the alert here, then sends it to the others.
    void DeclararSospecha(std::int32_t sospechoso, std::int32_t calloutID, std::int32_t actorFound);
    // Creates the alert of a body report (actorFound >= 0) or an emergency call (-1), one meeting at a time.
    void SospechaDeclarada(std::int32_t sospechoso, std::int32_t calloutID, std::int32_t actorFound);

    std::string AlertaPrefab;

  private:
    std::vector<core::Subscription> routes_;
    engine::SceneSingleton<Sospecha> registration_;
};

}  // namespace jelly::meetings
