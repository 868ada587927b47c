#pragma once

#include "core/subsystem_install.h"

namespace jelly::content {

// The round's own row of the match: the result screens' templates, and on the scene every map station made a
// task station and the round's end, which reads the bar's fill.
class RoundInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
};

}  // namespace jelly::content
