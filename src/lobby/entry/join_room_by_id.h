#pragma once

#include <string>

#include "platform/engine/component.h"
#include "protocol/room_keys.h"

namespace jelly::engine {
class Button;
class InputField;
}  // namespace jelly::engine

namespace jelly::lobby {

// The join-by-code window: joins any room, public or private, by its typed code.
class JoinRoomByID : public engine::Component {
  public:
    // The join button (its image shows whether it can be pressed).
    engine::Button* button = nullptr;
    // The field that holds the typed code.
    engine::InputField* codeInput = nullptr;
    std::string customLobby{protocol::RoomKeys::lobbyName};

    // Asks for the every-room list, so the list is current while the window is open.
    void start() override;
    // Joins the room with the typed code in capitals; bound to the join button.
    void join();
    // Enables the join button for codes longer than five characters; bound to every change of the text.
    void updateJoinButton(const std::string& text);
    // Removes the window.
    void close();

    // Characters (not bytes) of a UTF-8 text.
    static int characterCount(const std::string& text);
    // The text with a-z in capitals; every other byte as it was.
    static std::string toCapitals(const std::string& text);
};

}  // namespace jelly::lobby
