#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::tasks {

class TeleportPanelRepair;

// One dirt spot: a pressed pointer coming onto it starts its wiping clip; when the clip ends the spot
// counts and goes.
class DirtSpot : public engine::Component {
  public:
    explicit DirtSpot(TeleportPanelRepair& root) : panelRepair(&root) {}

    void start() override;
    void update() override;
    // The end of the wiping clip.
    void cleanComplete();

    TeleportPanelRepair* panelRepair;
    std::string clean;

  private:
    bool inside_ = false;
};

}  // namespace jelly::tasks
