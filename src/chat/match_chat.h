#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/referee_ruling.h"
#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"
#include "platform/realtime/value.h"
#include "protocol/call_payloads.h"

namespace jelly::engine {
class Button;
class InputField;
}  // namespace jelly::engine
namespace jelly::session {
class NetworkView;
}

namespace jelly::chat {

// What the chat dropped of the lines it received, for tests and the window's diagnostics.
struct ChatCounters {
    std::uint64_t drawn = 0;
    // Hidden from a living player: a dead writer's line.
    std::uint64_t hiddenFromLiving = 0;
    // Missing or wrongly typed arguments, or a line longer than the field allows.
    std::uint64_t malformed = 0;
};

// The match's chat on the networked object with id 1: the panel that opens and closes, the send limit, and
// the lines every client draws with the writer's name, colour and, for the dead, the dead marker.
class MatchChat : public engine::Component {
  public:
    void awake() override;
    void update() override;
    void onDestroy() override;

    // The client's current chat, or nullptr.
    static MatchChat* current(engine::Client& client);

    // The chat control: opens or closes the panel unless its clip is playing.
    void toggleChat();
    void openChat();
    void closeChat();
    // The send control and the release of the Return key.
    void sendTyped();
    // A received line: drawn unless this client's living player must not see it.
    void receiveLine(std::int32_t sender, const std::string& message, bool isAlive);

    bool isOpen() const;
    // The input field; nullptr when the scene has none.
    engine::InputField* field() const;
    const ChatCounters& counters() const { return counters_; }
    // The number of UTF-8 characters of a text.
    static std::size_t characters(const std::string& text);
    // The text cut to at most n UTF-8 characters, never inside one.
    static std::string cutToCharacters(const std::string& text, std::size_t n);

    // Scene parts (set by the chat's screen): the panel with the "Chat" tag, its background, the input
    // field's object, the send control, the line container and its scroll view.
    engine::ObjectId panelId = 0, backgroundId = 0, inputId = 0, send = 0, linesId = 0, scrollRect = 0;
    std::string lineTemplate{"ChatLine"}, ownLineTemplate{"ChatLineMine"};
    std::string sendSound{"chat_send"}, receiveSound{"chat_receive"};

    bool sendBlocked = false;
    int attemptCount = 0;
    // The local avatar's networked object id, looked up on the first send.
    std::int32_t avatarViewId = 0;

  private:
    engine::Routine clearLimit();
    void received(const protocol::ChatLine& line);
    engine::Button* sendButton() const;
    session::NetworkView* view() const;
    // The last networked object other than the chat created by the local player; 0 when none.
    std::int32_t localAvatarId() const;
    bool avatarAlive(std::int32_t viewId) const;
    // The writer and the actors whose avatars this client counts dead.
    std::vector<std::int32_t> deadActors(std::int32_t writer) const;
    // On the referee: a line's writer is alive or dead as the referee knows it, and a dead writer's line goes
    // to the dead alone.
    core::Ruling judgeLine(protocol::ChatLine& line, std::int32_t sender) const;
    void drawLine(std::int32_t sender, const std::string& message, bool isAlive);
    void playClip(const char* clip);
    void setShown(engine::ObjectId id, bool shown);
    void markUnread(bool shown);

    ChatCounters counters_;
    engine::SceneSingleton<MatchChat> registration_;
    core::Subscription judged_;
};

}  // namespace jelly::chat
