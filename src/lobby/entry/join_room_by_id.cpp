#include "lobby/entry/join_room_by_id.h"

#include "lobby/entry/entry_texts.h"
#include "lobby/entry/entry_tunables.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_request.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

// The letter "ñ" is the bytes C3 B1: C3 counts, while B1 masked with C0 gives 80 and is skipped,
// so the result is 1.
int JoinRoomByID::characterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)  // the mask keeps only the low byte, so the sign of char does not matter
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before them
    return count;
}

// Generated codes are drawn from capitals, so "abcdef" has to go out as "ABCDEF" to match.
std::string JoinRoomByID::toCapitals(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void JoinRoomByID::start() {
    updateJoinButton(codeInput ? codeInput->text() : std::string());
    if (realtime::RealtimeClient* n = networkOf(client()))
        n->requestRoomList(customLobby, std::string(protocol::RoomKeys::DeserterCountMirror) +
                                            EntryTexts::everyRoomFilterTail);
}

void JoinRoomByID::updateJoinButton(const std::string& text) {
    if (!button) return;
    const bool usable = characterCount(text) > EntryTunables::shortestRejectedCodeLength;
    button->interactable = usable;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
        image->color.a = usable ? EntryTunables::joinButtonOpacityOn : EntryTunables::joinButtonOpacityOff;
}

void JoinRoomByID::join() {
    if (!codeInput || !codeInput->isActiveAndEnabled()) return;
    const std::string typed = codeInput->text();
    if (characterCount(typed) <= EntryTunables::shortestRejectedCodeLength) return;
    realtime::RealtimeClient* n = RoomRequest::begin(scene(), EntryTexts::joinNotConnected);
    if (!n) return;
    // No "C3" in the request: a private room is joined by whoever knows its code.
    realtime::Properties expected{
        {std::string(protocol::RoomKeys::RoomCode), realtime::Value(toCapitals(typed))}};
    const std::string lobby = customLobby;
    RoomRequest::send(scene(), [n, expected, lobby] { return n->joinRandomRoom(expected, 0, lobby); });
}

void JoinRoomByID::close() {
    scene().destroy(gameObject());
}

}  // namespace jelly::lobby
