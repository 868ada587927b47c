#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::lobby {

class PlayerListing;
class RoomsCanvases;

// The current room's player list: one entry per player, ready flags sent to the host, the host's start
// control, and leaving the room when the host changes.
class PlayerListingsMenu : public engine::Component, private realtime::RealtimeListener {
  public:
    engine::ObjectId listParent = 0;
    std::string entryTemplate;
    engine::ObjectId readyLabel = 0;
    RoomsCanvases* lobbyCanvases = nullptr;

    void attachCanvases(RoomsCanvases* canvases) { lobbyCanvases = canvases; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Bound to the ready control (not the host's): flips the local ready state and tells the host.
    void onReadyPressed();
    // Bound to the start control (host only): closes and hides the room and loads the match for everybody.
    void onStartGamePressed();

    bool ready() const { return ready_; }
    const std::vector<engine::ObjectId>& listings() const { return listings_; }
    // The entry of a player, or nullptr.
    PlayerListing* listingOf(std::int32_t actor) const;

  private:
    void addListing(const realtime::Player& player);
    void changeReadyState(std::int32_t actor, bool ready);
    void showReady();
    void onPlayerEnteredRoom(const realtime::Player& player) override { addListing(player); }
    void onPlayerPropertiesChanged(const realtime::Player& player,
                                   const realtime::Properties& changed) override;
    void onHostSwitched(const realtime::Player& newHost) override;
    // The row of a player this client kicked goes once the service has taken the player out.
    void onPlayerLeftRoom(const realtime::Player& player) override;
    void listen(bool on);

    std::vector<engine::ObjectId> listings_;
    bool ready_ = false;
    NetworkListening listening_;
};

}  // namespace jelly::lobby
