#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The emergency panel "bio": its call button raises an emergency meeting once the call cooldown has run out
// and no sabotage is on; its label counts the cooldown down.
class DeclareNormalSus : public engine::Component {
  public:
    void update() override;

    void SusButton();
    void SusEvent();
    void Close();

    engine::ObjectId EmergencyText = 0, TimeTouchBIO = 0, idCardAnim = 0;
    std::string susSound{"sus"};

  private:
    engine::Routine call();
    bool calling_ = false;
};

}  // namespace jelly::meetings
