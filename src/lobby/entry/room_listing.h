#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/message.h"

namespace jelly::lobby {

// One room of the room list: the creator's nickname and the player count; pressing it joins the room.
class RoomListing : public engine::Component {
  public:
    // The entry that started last, per client.
    struct Statics {
        RoomListing* roomListing = nullptr;
    };

    engine::ObjectId textId = 0;
    engine::ObjectId playerCountText = 0;

    void start() override;
    void onDestroy() override;
    // Fills the entry from the room as the lobby reports it.
    void setRoomInfo(const realtime::RoomInfo& room);
    // Joins the entry's room through the create-room menu.
    void onButtonPressed();

    const realtime::RoomInfo& RoomInfo() const { return room_; }
    // The player count as the entry shows it: "N/M JUGADORES".
    static std::string connections(const realtime::RoomInfo& room);

  private:
    realtime::RoomInfo room_;
};

}  // namespace jelly::lobby
