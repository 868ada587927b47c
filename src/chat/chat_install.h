#pragma once

#include "core/subsystem_install.h"

namespace jelly::chat {

// The chat's row of the match: its templates, and the chat and notice list on the scene's chat object.
class ChatInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
};

}  // namespace jelly::chat
