#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::meetings {

// The emergency point: a living local player standing in its area opens the emergency panel with E or the
// action button.
class EmergencyPoint : public engine::Component {
  public:
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    std::string actionButton{"Action"};
    engine::ObjectId player = 0, inMarker = 0, outMarker = 0;
    bool playerClose = false;
    std::string panelTemplate;

  private:
    void setMarkers(bool in);
    bool playerAlive() const;
};

}  // namespace jelly::meetings
