#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace jelly::session {
class NetworkView;
}

namespace jelly::avatar {

// The put-backs a referee's client sent, for logs and tests.
struct PaceCounters {
    std::uint64_t putBacks = 0;
};

// On the referee's client, watches another player's avatar as its states arrive: a move farther than the
// avatar can walk in the time (with room for lag), that does not land on a spawn point or a teleport pad, is
// refused and the owner is told to put the avatar back where it last stood rightly. On the owner's client it
// takes that call.
class PaceCheck : public engine::Component {
  public:
    void start() override;
    void lateUpdate() override;

    // The position the checks measure from: the last state taken as good; nothing before the first.
    std::optional<engine::Vec2> lastGood() const { return good_; }

  private:
    session::NetworkView* view();
    bool judgesHere();
    bool landsOnASpot(engine::Vec2 at) const;
    float walkingSpeed() const;
    void judge(engine::Vec2 at, double now);
    void putBackTo(engine::Vec2 at);

    engine::Handle<session::NetworkView> view_;
    bool registered_ = false;
    std::int32_t lastSequence_ = -1;
    std::optional<engine::Vec2> good_;
    double goodAt_ = 0;
    // When this check last told the owner, so that the states still on their way are not each refused anew.
    std::optional<double> toldAt_;
};

}  // namespace jelly::avatar
