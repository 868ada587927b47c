#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// The camera screen: the security camera views show while it is open.
class SecurityCam : public engine::Component {
  public:
    void start() override;
    void onDestroy() override;

  private:
    void showViews(bool shown);
};

}  // namespace jelly::devices
