#pragma once

#include <utility>

#include "core/subsystem_install.h"
#include "devices/device_templates.h"

namespace jelly::devices {

// The devices' row of the match: their broadcasts, templates and hacking on the client, the hack pointer and
// siren on the scene, and the map and scanner on every avatar.
class DevicesInstall : public core::SubsystemInstall {
  public:
    explicit DevicesInstall(MapLayout layout) : layout_(std::move(layout)) {}
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
    void onAvatar(engine::GameObject& player) override;

  private:
    MapLayout layout_;
};

}  // namespace jelly::devices
