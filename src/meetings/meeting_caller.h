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

// One per match scene: raises the meeting alert on this client and tells the others (kCallMeeting), and hears
// the reports of bodies (kReportBody).
class MeetingCaller : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // The client's current one, or nullptr.
    static MeetingCaller* current(engine::Client& client);
    static MeetingCounters& counters(engine::Client& client);

    // Raises the alert here, then sends it to the others.
    void callMeeting(std::int32_t suspect, std::int32_t calloutID, std::int32_t actorFound);
    // Creates the alert of a body report (actorFound >= 0) or an emergency call (-1), one meeting at a time.
    void raiseAlert(std::int32_t suspect, std::int32_t calloutID, std::int32_t actorFound);

    std::string reportAlertTemplate;

  private:
    std::vector<core::Subscription> routes_;
    engine::SceneSingleton<MeetingCaller> registration_;
};

}  // namespace jelly::meetings
