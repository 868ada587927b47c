#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The emergency panel "bio": its call button raises an emergency meeting once the call cooldown has run out
// and no sabotage is on; its label counts the cooldown down.
class EmergencyPanel : public engine::Component {
  public:
    void update() override;

    void pressCall();
    void placeCall();
    void dismiss();

    engine::ObjectId EmergencyText = 0, cooldownText = 0, idCardAnim = 0;
    std::string callSound{"sus"};

  private:
    engine::Routine call();
    bool calling_ = false;
};

}  // namespace jelly::meetings
