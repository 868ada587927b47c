#include "meetings/meetings_install.h"

#include "meetings/meeting_install.h"
#include "platform/engine/client.h"

namespace jelly::meetings {

void MeetingsInstall::onClient(engine::Client& client) {
    MeetingInstall::registerTemplates(client.templates());
}

void MeetingsInstall::onScene(const core::MatchSceneParts& parts) {
    MeetingInstall::installScene(parts.scene);
}

}  // namespace jelly::meetings
