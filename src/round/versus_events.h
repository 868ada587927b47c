#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::round {

class StartSequence;

// The versus animation's clip events: the two swipe sounds and the end of the sequence.
class VersusEvents : public engine::Component {
  public:
    void awake() override;

    // The versus clip ended: play begins.
    void onVersusComplete();
    void playFirstSwipe();
    void playSecondSwipe();

    StartSequence* startSequence = nullptr;
    engine::ObjectId audioSource = 0;
    std::string firstSwipeSound = "swipe_1";
    std::string secondSwipeSound = "swipe_2";

  private:
    void playOnce(const std::string& clip);
};

}  // namespace jelly::round
