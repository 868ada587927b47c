#include "chat/chat_install.h"

#include <vector>

#include "chat/chat_screens.h"
#include "chat/match_chat.h"
#include "chat/notice_list.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "platform/engine/client.h"

namespace jelly::chat {

namespace {

// The chat's own subscriptions to the match events, for as long as the client lives.
struct ChatSubscriptions {
    std::vector<core::Subscription> held;
};

}  // namespace

void ChatInstall::onClient(engine::Client& client) {
    ChatScreens::registerTemplates(client.templates());
    auto& held = client.state().get<ChatSubscriptions>().held;
    held.clear();
    // The meeting talks in the chat, and the notices' corner holds the voting screen's top seats: the votes'
    // notices stack over the chat for as long as the screen is open.
    held.push_back(core::MatchEventHub::of<core::VotingScreenChanged>(client).subscribe(
        [&client](const core::VotingScreenChanged& e) {
            if (e.open)
                if (auto* chat = MatchChat::current(client)) chat->openChat();
            if (auto* notices = NoticeList::current(client)) notices->stackOverChat(e.open);
        }));
}

void ChatInstall::onScene(const core::MatchSceneParts& parts) {
    ChatScreens::build(parts.scene, parts.chat, parts.data);
    ChatScreens::buildNotices(parts.scene);
}

}  // namespace jelly::chat
