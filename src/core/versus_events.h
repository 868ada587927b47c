#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::core {

class Starting;

// The versus animation's clip events: the two swipe sounds and the end of the sequence.
class VersusEvents : public engine::Component {
  public:
    void awake() override;

    // The versus clip ended: play begins.
    void OnVersusComplete();
    void swipe_1_Sound();
    void swipe_2_Sound();

    Starting* starting = nullptr;
    engine::ObjectId audioSource = 0;
    std::string swipe_1 = "swipe_1";
    std::string swipe_2 = "swipe_2";

  private:
    void playOnce(const std::string& clip);
};

}  // namespace jelly::core
