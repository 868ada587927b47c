#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

class tps_script;

// The meeting timer "MEETING_TIEMPO_RESTANTE": the discussion and voting countdowns, the skip control and the
// typewriter of the result messages.
class Meeting : public engine::Component {
  public:
    void start() override;

    // The skip control: a skip vote during the voting phase, once.
    void SKIP();
    // Types a message over `timeShow` seconds into the message panel, then sets the voting screen's
    // textEnded.
    void newTextToShow(double timeShow, std::string textShow);
    // What the typed message shows after each typed character: a tag is never cut in two, and a name kept
    // literal stays so while it is typed.
    static std::vector<std::string> typedSteps(const std::string& text);
    bool discussing() const { return total_discuss > 0; }
    bool voting() const { return total_discuss <= 0 && total_vote > 0; }

    int total_discuss = 0;
    int total_vote = 0;
    engine::ObjectId discutir = 0, votar = 0, discutir_text = 0, votacion_text = 0, desertor = 0,
                     desertor_text = 0, SkipButton = 0;
    std::string beep_01{"beep_01"}, beep_02{"beep_02"}, beep_03{"beep_03"}, writer{"writer"};

  private:
    engine::Routine discuss();
    engine::Routine vote();
    engine::Routine type(double timeShow, std::string textShow);
    tps_script* tps() const;
    void setText(engine::ObjectId id, const std::string& text);
    void setShown(engine::ObjectId id, bool shown);
    void dimSkip();
    void play(const std::string& sound);
};

}  // namespace jelly::meetings
