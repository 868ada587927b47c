#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// On the child "BG" of every meeting alert: puts the client into the meeting, plays the alert, then gathers
// every avatar at its seat and opens the voting screen and the meeting timer.
class MeetingAlert : public engine::Component {
  public:
    // The alert appeared: the game state becomes the meeting's and the alert's animation starts.
    void begin();
    // The end of the alert's animation.
    void alertCompleted();
    void startGathering();

    engine::ObjectId alert = 0;
    std::string tpSound{"tp"};
    std::string votingTemplate;
    std::string meetingTemplate;
    std::int32_t suspectID = -1;
    std::int32_t callerID = -1;
    // The dead player's number (-1 for an emergency call).
    std::int32_t deadID = -1;

  private:
    engine::Routine playAlert();
    engine::Routine gatherAvatars(std::int32_t localViewId);
    void tpEffects();
    void playOnSprites(const std::string& clip);
    void seatEveryone();
};

}  // namespace jelly::meetings
