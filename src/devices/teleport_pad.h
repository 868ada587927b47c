#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// A teleport pad (tagged "TP"): the local deserter standing on it vanishes with the action button, opens the
// chooser to jump between the pads of its group, and appears again with the button on the pad it chose.
class teletransportation : public engine::Component {
  public:
    teletransportation(int group, int sub, int max) : ID_TP(group), SUBID_TP(sub), MAX(max) {}

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The vanish (isU false) or appear (isU true) sequence of the traveller on this pad, on every client.
    void publishAnimTP01(engine::GameObject& c, bool isU);
    // No mini-game, kill screen, vote confirmation or chat is open.
    bool canTP() const;

    std::string DesertorPrefab;
    engine::ObjectId active = 0, inactive = 0;
    // The avatar last seen entering or leaving the pad.
    engine::ObjectId close = 0;
    bool playerClose = false;
    bool isUsingTP = false;
    bool isPressing = false;
    int ID_TP;
    int SUBID_TP;
    int MAX;

  private:
    void setLooks(bool highlighted);
    void use();
    engine::Routine sequence(engine::ObjectId traveller, bool isU, engine::ObjectId effect);
    // The local deserter stands on the pad now (entered and not left); only then does the pad re-arm.
    bool standing_ = false;
};

}  // namespace jelly::devices
