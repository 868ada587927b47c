#pragma once

#include <string>
#include <vector>

#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::lobby {

class RoomListing;
class RoomsCanvases;

// The room list: turns the lobby's answers into at most twelve entries, one per room name, and drops the
// entries of rooms the lobby reports as gone.
class RoomListingsMenu : public engine::Component, private realtime::RealtimeListener {
  public:
    // Parent of the entries and the template of one entry.
    engine::ObjectId listParent = 0;
    std::string entryTemplate;
    RoomsCanvases* lobbyCanvases = nullptr;
    // A line shown while the list holds no entry.
    engine::ObjectId emptyText = 0;

    void attachCanvases(RoomsCanvases* canvases) { lobbyCanvases = canvases; }
    // Removes every entry.
    void clearEntries();
    // The lobby's answer: entries added and removed in order.
    void onRoomList(const std::vector<realtime::RoomInfo>& rooms);

    // The entries, in the order they were made.
    const std::vector<engine::ObjectId>& listings() const { return listings_; }
    int count() const { return static_cast<int>(listings_.size()); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void onRoomListUpdate(const std::vector<realtime::RoomInfo>& rooms) override { onRoomList(rooms); }
    void onLeftRoom() override;
    void onRequestRefused(realtime::MessageKind request, const std::string& message) override;
    RoomListing* entry(engine::ObjectId id) const;
    // Places the entries one under the other, in their order.
    void layOut();
    void listen(bool on);

    std::vector<engine::ObjectId> listings_;
    NetworkListening listening_;
};

}  // namespace jelly::lobby
