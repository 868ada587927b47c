#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

class VotingScreen;

// The meeting timer "MEETING_TIEMPO_RESTANTE": the discussion and voting countdowns, the skip control and the
// typewriter of the result messages.
class Meeting : public engine::Component {
  public:
    void start() override;

    // The skip control: a skip vote during the voting phase, once.
    void skipVote();
    // Types a message over `timeShow` seconds into the message panel, then sets the voting screen's
    // textEnded.
    void newTextToShow(double timeShow, std::string textShow);
    // What the typed message shows after each typed character: a tag is never cut in two, and a name kept
    // literal stays so while it is typed.
    static std::vector<std::string> typedSteps(const std::string& text);
    bool discussing() const { return discussLeft > 0; }
    bool voting() const { return discussLeft <= 0 && voteLeft > 0; }

    int discussLeft = 0;
    int voteLeft = 0;
    engine::ObjectId discussPanel = 0, votePanel = 0, discussLabel = 0, voteLabel = 0, messagePanel = 0,
                     messageLabel = 0, SkipButton = 0;
    std::string tickSound{"beep_01"}, urgentTickSound{"beep_02"}, skipSound{"beep_03"}, writer{"writer"};

  private:
    engine::Routine discuss();
    engine::Routine vote();
    engine::Routine type(double timeShow, std::string textShow);
    VotingScreen* voteScreen() const;
    void setText(engine::ObjectId id, const std::string& text);
    void setShown(engine::ObjectId id, bool shown);
    void dimSkip();
    void play(const std::string& sound);
};

}  // namespace jelly::meetings
