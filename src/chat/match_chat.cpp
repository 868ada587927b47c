#include "chat/match_chat.h"

#include <algorithm>

#include "appearance/portrait_tint.h"
#include "chat/chat_line.h"
#include "chat/chat_match_events.h"
#include "chat/chat_screen_objects.h"
#include "chat/chat_tunables.h"
#include "core/alive_status.h"
#include "core/avatar_directory.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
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
    MatchChat* chat = nullptr;
};

MatchChat*& slot(engine::Client& client) {
    return client.state().get<ChatRegistry>().chat;
}

constexpr const char* kShowClip = "Chat_Show";
constexpr const char* kHideClip = "Chat_Hide";

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

MatchChat* MatchChat::current(engine::Client& client) {
    return slot(client);
}

void MatchChat::awake() {
    registration_.claim(client(), &slot, *this);
    onMessage("HideChat", [this] { closeChat(); });
    if (auto* b = sendButton()) b->addListener([this] { sendTyped(); });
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
    // The referee drops a line whose first argument is not the player the service says sent it.
    auto& router = core::EventRouter::of(client());
    router.onCall<protocol::ChatLine>(
        client(), *v, [this](const protocol::ChatLine& line, std::int32_t) { received(line); },
        [this](std::int32_t) { ++counters_.malformed; });
    judged_ = router.judgeCall<protocol::ChatLine>(
        [this](protocol::ChatLine& line, std::int32_t sender) { return judgeLine(line, sender); });
}

core::Ruling MatchChat::judgeLine(protocol::ChatLine& line, std::int32_t sender) const {
    // A writer with no avatar yet writes before the round, when nobody is dead.
    line.writerAlive = core::AvatarDirectory::playerAlive(client(), sender).value_or(true);
    core::Ruling ruling;
    if (!line.writerAlive) ruling.to = deadActors(sender);
    return ruling;
}

void MatchChat::onDestroy() {
    registration_.release();
}

void MatchChat::update() {
    if (client().input().keyUp(engine::Key::Return)) sendTyped();
}

session::NetworkView* MatchChat::view() const {
    return gameObject().getComponent<session::NetworkView>();
}

engine::InputField* MatchChat::field() const {
    auto* o = inputId ? scene().findById(inputId) : nullptr;
    return o ? o->getComponent<engine::InputField>() : nullptr;
}

engine::Button* MatchChat::sendButton() const {
    auto* o = send ? scene().findById(send) : nullptr;
    return o ? o->getComponent<engine::Button>() : nullptr;
}

bool MatchChat::isOpen() const {
    auto* panel = panelId ? scene().findById(panelId) : nullptr;
    return panel && panel->activeSelf();
}

void MatchChat::setShown(engine::ObjectId id, bool shown) {
    if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(shown);
}

void MatchChat::markUnread(bool shown) {
    if (core::GameData::statics(client()).gameData)
        setShown(client().state().get<ChatScreenObjects>().newMessageMarker, shown);
}

void MatchChat::playClip(const char* clip) {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>())
        if (clips->hasClip(clip)) clips->play(clip);
}

void MatchChat::toggleChat() {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>(); clips && clips->isPlaying()) return;
    if (isOpen())
        closeChat();
    else
        openChat();
}

void MatchChat::openChat() {
    if (isOpen()) return;
    markUnread(false);
    if (auto* bg = backgroundId ? scene().findById(backgroundId) : nullptr)
        if (auto* image = bg->getComponent<engine::Image>()) image->setEnabled(true);
    setShown(inputId, true);
    setShown(panelId, true);
    if (auto* b = sendButton()) b->setEnabled(true);
    // A player at a keyboard types at once.
    if (auto* f = field()) f->focused = true;
    playClip(kShowClip);
}

void MatchChat::closeChat() {
    if (!isOpen()) return;
    if (auto* bg = backgroundId ? scene().findById(backgroundId) : nullptr)
        if (auto* image = bg->getComponent<engine::Image>()) image->setEnabled(false);
    if (auto* f = field()) f->focused = false;
    setShown(inputId, false);
    setShown(panelId, false);
    if (auto* b = sendButton()) b->setEnabled(false);
    playClip(kHideClip);
}

std::int32_t MatchChat::localAvatarId() const {
    auto* session = session::GameSession::of(client());
    if (!session) return 0;
    const std::int32_t me = session->network().localActor();
    std::int32_t found = 0;
    for (const auto& [id, object] : session->network().objects())
        if (id != protocol::ViewIds::Chat && object.creator == me) found = id;
    return found;
}

bool MatchChat::avatarAlive(std::int32_t viewId) const {
    auto* session = session::GameSession::of(client());
    auto* v = session && viewId ? session->view(viewId) : nullptr;
    auto* status = v ? v->gameObject().getComponent<core::AliveStatus>() : nullptr;
    return !status || status->isPlayerAliveNow();
}

std::vector<std::int32_t> MatchChat::deadActors(std::int32_t writer) const {
    std::vector<std::int32_t> out;
    auto* session = session::GameSession::of(client());
    if (!session) return out;
    out.push_back(writer);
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

engine::Routine MatchChat::clearLimit() {
    co_await engine::wait(ChatTunables::blockSeconds);
    sendBlocked = false;
}

void MatchChat::sendTyped() {
    if (!avatarViewId) avatarViewId = localAvatarId();
    ++attemptCount;
    auto* b = sendButton();
    if (sendBlocked || !b || !b->enabled()) return;
    if (attemptCount > ChatTunables::attemptsBeforeBlock) {
        sendBlocked = true;
        attemptCount = 0;
        startRoutine(clearLimit());
    }
    auto* f = field();
    if (!f) return;
    if (!blank(f->text())) {
        const std::string line = cutToCharacters(f->text(), ChatTunables::maxLineCharacters);
        const bool alive = avatarAlive(avatarViewId);
        auto* session = session::GameSession::of(client());
        const std::int32_t me = session ? session->network().localActor() : 0;
        const protocol::ChatLine sent{me, line, alive};
        if (auto* v = view()) {
            // The referee sends a dead writer's line to the dead alone, so no living player's client ever
            // holds it.
            core::EventRouter::of(client()).call(*v, sent);
        } else {
            receiveLine(me, line, alive);
        }
    }
    f->setText("");
    // Return ended the edit; the open panel keeps the field ready for the next line.
    if (isOpen()) f->focused = true;
}

void MatchChat::received(const protocol::ChatLine& line) {
    // The router has dropped lines of the wrong shape; the length is counted in characters, not bytes.
    if (characters(line.line) > static_cast<std::size_t>(ChatTunables::maxLineCharacters)) {
        ++counters_.malformed;
        client().log().warning("ChatLine dropped: a line of " + std::to_string(characters(line.line)) +
                               " characters");
        return;
    }
    receiveLine(line.writerActor, line.line, line.writerAlive);
}

void MatchChat::receiveLine(std::int32_t sender, const std::string& message, bool isAlive) {
    const std::int32_t mine = localAvatarId();
    if (mine && !isAlive && avatarAlive(mine)) {
        ++counters_.hiddenFromLiving;
        return;
    }
    if (!isOpen()) markUnread(true);
    drawLine(sender, message, isAlive);
    ++counters_.drawn;
    core::MatchEventHub::of<chat::ChatLineDrawn>(client()).emit({sender, isAlive});
}

void MatchChat::drawLine(std::int32_t sender, const std::string& message, bool isAlive) {
    auto* session = session::GameSession::of(client());
    const std::int32_t me = session ? session->network().localActor() : 0;
    const bool own = sender == me;
    auto* content = linesId ? scene().findById(linesId) : nullptr;
    auto* line =
        content ? scene().instantiate(own ? ownLineTemplate : lineTemplate, {}, 0, content) : nullptr;
    auto* parts = line ? line->getComponent<ChatLine>() : nullptr;
    if (!parts) {
        client().log().warning("No chat line template \"" + (own ? ownLineTemplate : lineTemplate) + "\"");
        return;
    }
    if (auto* noti = gameObject().getComponent<engine::SoundSource>())
        noti->playOneShot(own ? sendSound : receiveSound);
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
        if (auto* swatch = parts->swatchId ? scene().findById(parts->swatchId) : nullptr)
            if (auto colour = protocol::intProperty(*writer, protocol::PlayerKeys::MyColor))
                appearance::PortraitTint::tintPortrait(client(), *colour, *swatch);
        const auto role = core::knownRole(client(), sender);
        const auto myRole = core::knownRole(client(), session->network().localActor());
        if (name && role == core::Roles::Detective) name->color = ChatTunables::detectiveName;
        if (name && role == core::Roles::Deserter && myRole == core::Roles::Deserter)
            name->color = ChatTunables::deserterName;
    }
    if (!isAlive) {
        setShown(parts->deadMarker, true);
        for (auto id : {parts->swatchId, parts->backgroundId})
            if (auto* image = imageOf(id)) image->color.a = ChatTunables::deadOpacity;
    }
    // The view runs to the newest line, at the bottom.
    if (auto* sv = scrollRect ? scene().findById(scrollRect) : nullptr)
        if (auto* scroll = sv->getComponent<engine::ScrollView>()) scroll->scrollTo(0);
}

std::size_t MatchChat::characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string MatchChat::cutToCharacters(const std::string& text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == n) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace jelly::chat
