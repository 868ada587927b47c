#include "chat/match_chat.h"

#include <algorithm>

#include "appearance/portrait_tint.h"
#include "chat/chat_tunables.h"
#include "chat/chat_line.h"
#include "core/alive_status.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"

namespace jelly::chat {

namespace {

using realtime::CallTarget;
using realtime::Value;
using realtime::ValueArray;

struct ChatRegistry {
    Chat_INGAME* chat = nullptr;
};

Chat_INGAME*& slot(engine::Client& client) {
    return client.state().get<ChatRegistry>().chat;
}

constexpr const char* kShowClip = "Chat_Show";
constexpr const char* kHideClip = "Chat_Hide";
constexpr const char* kCall = "SendChat";

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

Chat_INGAME* Chat_INGAME::chat_INGAME(engine::Client& client) {
    return slot(client);
}

void Chat_INGAME::awake() {
    registration_.claim(client(), &slot, *this);
    onMessage("HideChat", [this] { HideChat(); });
    if (auto* b = sendButton()) b->addListener([this] { SendMessageClient(); });
    // The field holds at most a line's worth of characters (its own limit counts bytes).
    if (auto* f = field())
        f->onValueChanged([f](const std::string& text) {
            if (characters(text) > static_cast<std::size_t>(ChatTunables::maxLineCharacters))
                f->setText(cutToCharacters(text, ChatTunables::maxLineCharacters));
        });
    auto* v = view();
    if (!v) {
        client().log().warning("Chat_INGAME has no NetworkView; its lines stay on this client");
        return;
    }
    // The router drops a line whose first argument is not the player the service says sent it.
    core::EventRouter::of(client()).onCall(
        client(), *v, kCall, [this](const ValueArray& args, std::int32_t sender) { received(args, sender); });
}

void Chat_INGAME::onDestroy() {
    registration_.release();
}

void Chat_INGAME::update() {
    if (client().input().keyUp(engine::Key::Return)) SendMessageClient();
}

session::NetworkView* Chat_INGAME::view() const {
    return gameObject().getComponent<session::NetworkView>();
}

engine::InputField* Chat_INGAME::field() const {
    auto* o = GchatText ? scene().findById(GchatText) : nullptr;
    return o ? o->getComponent<engine::InputField>() : nullptr;
}

engine::Button* Chat_INGAME::sendButton() const {
    auto* o = send ? scene().findById(send) : nullptr;
    return o ? o->getComponent<engine::Button>() : nullptr;
}

bool Chat_INGAME::isOpen() const {
    auto* panel = tagObject ? scene().findById(tagObject) : nullptr;
    return panel && panel->activeSelf();
}

void Chat_INGAME::setShown(engine::ObjectId id, bool shown) {
    if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(shown);
}

void Chat_INGAME::markUnread(bool shown) {
    if (auto* gd = core::GameData::statics(client()).gameData) setShown(gd->NewMsg, shown);
}

void Chat_INGAME::playClip(const char* clip) {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>())
        if (clips->hasClip(clip)) clips->play(clip);
}

void Chat_INGAME::ChatButton() {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>(); clips && clips->isPlaying()) return;
    if (isOpen())
        HideChat();
    else
        ShowChat();
}

void Chat_INGAME::ShowChat() {
    if (isOpen()) return;
    markUnread(false);
    if (auto* bg = chatBG ? scene().findById(chatBG) : nullptr)
        if (auto* image = bg->getComponent<engine::Image>()) image->setEnabled(true);
    setShown(GchatText, true);
    setShown(tagObject, true);
    if (auto* b = sendButton()) b->setEnabled(true);
    // A player at a keyboard types at once.
    if (auto* f = field()) f->focused = true;
    playClip(kShowClip);
}

void Chat_INGAME::HideChat() {
    if (!isOpen()) return;
    if (auto* bg = chatBG ? scene().findById(chatBG) : nullptr)
        if (auto* image = bg->getComponent<engine::Image>()) image->setEnabled(false);
    if (auto* f = field()) f->focused = false;
    setShown(GchatText, false);
    setShown(tagObject, false);
    if (auto* b = sendButton()) b->setEnabled(false);
    playClip(kHideClip);
}

std::int32_t Chat_INGAME::localAvatarId() const {
    auto* session = session::GameSession::of(client());
    if (!session) return 0;
    const std::int32_t me = session->network().localActor();
    std::int32_t found = 0;
    for (const auto& [id, object] : session->network().objects())
        if (id != protocol::ViewIds::Chat && object.creator == me) found = id;
    return found;
}

bool Chat_INGAME::avatarAlive(std::int32_t viewId) const {
    auto* session = session::GameSession::of(client());
    auto* v = session && viewId ? session->view(viewId) : nullptr;
    auto* status = v ? v->gameObject().getComponent<core::AliveStatus>() : nullptr;
    return !status || status->isPlayerAliveNow();
}

std::vector<std::int32_t> Chat_INGAME::deadActors() const {
    std::vector<std::int32_t> out;
    auto* session = session::GameSession::of(client());
    if (!session) return out;
    out.push_back(session->network().localActor());
    for (const auto& [id, object] : session->network().objects()) {
        if (protocol::isSceneViewId(id) || object.creator == out.front()) continue;
        auto* v = session->view(id);
        auto* status = v ? v->gameObject().getComponent<core::AliveStatus>() : nullptr;
        if (status && !status->isPlayerAliveNow() &&
            std::find(out.begin(), out.end(), object.creator) == out.end())
            out.push_back(object.creator);
    }
    return out;
}

engine::Routine Chat_INGAME::clearLimit() {
    co_await engine::wait(ChatTunables::blockSeconds);
    timeLimitChat = false;
}

void Chat_INGAME::SendMessageClient() {
    if (!pView) pView = localAvatarId();
    ++chatCounter;
    auto* b = sendButton();
    if (timeLimitChat || !b || !b->enabled()) return;
    if (chatCounter > ChatTunables::attemptsBeforeBlock) {
        timeLimitChat = true;
        chatCounter = 0;
        startRoutine(clearLimit());
    }
    auto* f = field();
    if (!f) return;
    if (!blank(f->text())) {
        const std::string line = cutToCharacters(f->text(), ChatTunables::maxLineCharacters);
        const bool alive = avatarAlive(pView);
        auto* session = session::GameSession::of(client());
        const std::int32_t me = session ? session->network().localActor() : 0;
        const ValueArray args{Value(me), Value(line), Value(alive)};
        if (auto* v = view()) {
            // A dead writer's line travels to the dead alone, so no living player's client ever holds it.
            if (alive)
                v->rpc(kCall, CallTarget::All, args);
            else
                v->rpcTo(kCall, deadActors(), args);
        } else {
            SendChat(me, line, alive);
        }
    }
    f->setText("");
    // Return ended the edit; the open panel keeps the field ready for the next line.
    if (isOpen()) f->focused = true;
}

void Chat_INGAME::received(const ValueArray& args, std::int32_t) {
    const auto* who = args.size() == 3 ? args[0].get<std::int32_t>() : nullptr;
    const auto* text = args.size() == 3 ? args[1].get<std::string>() : nullptr;
    const auto* alive = args.size() == 3 ? args[2].get<bool>() : nullptr;
    if (!who || !text || !alive ||
        characters(*text) > static_cast<std::size_t>(ChatTunables::maxLineCharacters)) {
        ++counters_.malformed;
        client().log().warning("SendChat dropped: malformed arguments " +
                               Value(args).toString().substr(0, 80));
        return;
    }
    SendChat(*who, *text, *alive);
}

void Chat_INGAME::SendChat(std::int32_t sender, const std::string& message, bool isAlive) {
    const std::int32_t mine = localAvatarId();
    if (mine && !isAlive && avatarAlive(mine)) {
        ++counters_.hiddenFromLiving;
        return;
    }
    if (!isOpen()) markUnread(true);
    drawLine(sender, message, isAlive);
    ++counters_.drawn;
    core::MatchEvents::of(client()).chatLineDrawn.emit({sender, isAlive});
}

void Chat_INGAME::drawLine(std::int32_t sender, const std::string& message, bool isAlive) {
    auto* session = session::GameSession::of(client());
    const std::int32_t me = session ? session->network().localActor() : 0;
    const bool own = sender == me;
    auto* content = Content ? scene().findById(Content) : nullptr;
    auto* line = content ? scene().instantiate(own ? prefabChatMine : prefabChat, {}, 0, content) : nullptr;
    auto* parts = line ? line->getComponent<NewChatMessage>() : nullptr;
    if (!parts) {
        client().log().warning("No chat line template \"" + (own ? prefabChatMine : prefabChat) + "\"");
        return;
    }
    if (auto* noti = gameObject().getComponent<engine::SoundSource>())
        noti->playOneShot(own ? SendChatAudio : ReceiveChatAudio);
    auto textOf = [&](engine::ObjectId id) -> engine::Text* {
        auto* o = id ? scene().findById(id) : nullptr;
        return o ? o->getComponent<engine::Text>() : nullptr;
    };
    auto imageOf = [&](engine::ObjectId id) -> engine::Image* {
        auto* o = id ? scene().findById(id) : nullptr;
        return o ? o->getComponent<engine::Image>() : nullptr;
    };
    // What a player typed, and their nickname, are shown as written: no tag in them is read.
    if (auto* t = textOf(parts->text)) t->text = engine::Text::literal(message);
    const auto* writer = session ? session->network().player(sender) : nullptr;
    auto* name = textOf(parts->textName);
    if (name) name->text = engine::Text::literal(writer ? writer->nickname : std::string());
    if (writer) {
        if (auto* swatch = parts->Player ? scene().findById(parts->Player) : nullptr)
            if (auto colour = protocol::intProperty(*writer, protocol::PlayerKeys::MyColor))
                appearance::MatrixGlobalAdd::AddMatrix(client(), *colour, *swatch);
        const auto role = protocol::intProperty(*writer, protocol::PlayerKeys::MyRole);
        const auto* local = session->network().localPlayer();
        const auto myRole =
            local ? protocol::intProperty(*local, protocol::PlayerKeys::MyRole) : std::nullopt;
        if (name && role == core::Roles::Detective) name->color = ChatTunables::detectiveName;
        if (name && role == core::Roles::Deserter && myRole == core::Roles::Deserter)
            name->color = ChatTunables::deserterName;
    }
    if (!isAlive) {
        setShown(parts->Dead, true);
        for (auto id : {parts->Player, parts->ChatBg})
            if (auto* image = imageOf(id)) image->color.a = ChatTunables::deadOpacity;
    }
    // The view runs to the newest line, at the bottom.
    if (auto* sv = scrollRect ? scene().findById(scrollRect) : nullptr)
        if (auto* scroll = sv->getComponent<engine::ScrollView>()) scroll->scrollTo(0);
}

std::size_t Chat_INGAME::characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Chat_INGAME::cutToCharacters(const std::string& text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == n) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace jelly::chat
