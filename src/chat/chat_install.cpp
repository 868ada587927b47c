#include "chat/chat_install.h"

#include "chat/chat_screens.h"
#include "platform/engine/client.h"

namespace jelly::chat {

void ChatInstall::onClient(engine::Client& client) {
    ChatScreens::registerTemplates(client.templates());
}

void ChatInstall::onScene(const core::MatchSceneParts& parts) {
    ChatScreens::build(parts.scene, parts.chat, parts.data);
    ChatScreens::buildNotices(parts.scene);
}

}  // namespace jelly::chat
