#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The suspects screen a living player opens at a body: the dead player's jelly, how long ago it died, and
// the faces of the living, one of which may be marked as the suspect before the report.
class Suspects : public engine::Component {
  public:
    void start() override;
    void update() override;

    void selectSuspect(int n);
    // The report control: reports the body and raises the meeting.
    void callMeeting();
    // Another client reported this body while the screen is open.
    void reportedElsewhere(std::int32_t ActorWhoFound, std::int32_t actorFounded);
    void dismiss();

    std::int32_t actorFound = 0;
    int TimePassed = 0;
    std::int32_t ReportedBy = 0;
    bool alreadyReported = false;
    std::array<std::int32_t, 9> SuspectsIDs{};
    int total = 0;
    int actualSelected = -1;
    std::int32_t myActor = 0;
    std::string nickname, reporter;
    bool shown = false;
    // Parts, set by the screen's template.
    engine::ObjectId BodyFound = 0, TimePassedText = 0, NameText = 0, ReportedByText = 0, ReportedHead = 0,
                     suspectList = 0, reportPart = 0, Content = 0, Phone = 0;
    std::array<engine::ObjectId, 9> suspectSlots{};

  private:
    void setUp();
    void markBodies(std::int32_t dead, std::int32_t by);
    void setText(engine::ObjectId id, const std::string& text);
    engine::ObjectId body_ = 0;
};

}  // namespace jelly::meetings
