#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.h"

namespace jelly::devices {

// The scanner's rule on the referee: a detective's client asks for the verdict on the player its scan has
// finished on, and the referee, who alone knows that player's role, tells the detective's tablet at once and
// everybody else once the tablet's notice is due. It answers only the living detective, about a player in
// the room, while no sabotage is on, at most once a scan's countdown; every other request is refused and
// counted. On every client it hands
// the verdict its detective was told to the tablet.
class ScanReferee : public engine::Component {
  public:
    void awake() override;

    // Requests refused so far.
    std::uint64_t refused() const { return refused_; }

  private:
    void asked(std::int32_t scanned, std::int32_t sender);
    void announce(std::int32_t scanned, bool deserter);
    bool senderAlive(std::int32_t sender) const;
    void refuse(std::int32_t sender, const std::string& why);

    std::uint64_t refused_ = 0;
    // When the referee last gave each detective a verdict, on its own clock.
    std::map<std::int32_t, double> lastVerdict_;
};

}  // namespace jelly::devices
