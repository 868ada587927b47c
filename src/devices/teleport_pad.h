#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// A teleport pad (tagged "TP"): the local deserter standing on it vanishes with the action button, opens the
// chooser to jump between the pads of its group, and appears again with the button on the pad it chose.
class TeleportPad : public engine::Component {
  public:
    TeleportPad(int group, int sub, int max) : groupId(group), padNumber(sub), padCount(max) {}

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The vanish (appearing false) or appear (appearing true) sequence of the traveller on this pad, on every
    // client.
    void playTravel(engine::GameObject& c, bool appearing);
    // No mini-game, kill screen, vote confirmation or chat is open.
    bool canTravel() const;

    std::string chooserTemplate;
    engine::ObjectId active = 0, inactive = 0;
    // The avatar last seen entering or leaving the pad.
    engine::ObjectId close = 0;
    bool playerClose = false;
    bool isTravelling = false;
    bool isPressing = false;
    int groupId;
    int padNumber;
    int padCount;

  private:
    void setLooks(bool highlighted);
    void use();
    engine::Routine sequence(engine::ObjectId traveller, bool appearing, engine::ObjectId effect);
    // The local deserter stands on the pad now (entered and not left); only then does the pad re-arm.
    bool standing_ = false;
};

}  // namespace jelly::devices
