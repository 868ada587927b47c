#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/match_event_counters.h"
#include "core/match_network.h"
#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"
#include "platform/realtime/realtime_listener.h"
#include "protocol/event_payloads.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::round {

class StartSequence;
class RoundEnd;

// The match scene's manager: places the local avatar, gives the host the start control and starts the round,
// registers the broadcast events it handles itself, watches the connection while waiting and reacts to
// leavers.
class MatchManager : public engine::Component, public core::MatchNetwork, private realtime::RealtimeListener {
  public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Creates the local avatar at the first free spawn point and, on the host, reopens the room.
    void startRoom();
    // The host's start control: drops players without an avatar, closes the room and starts everybody.
    void hostStart();
    // True when the room holds exactly `check` players.
    bool playersStillInRoom(int check) const;
    // Another player's avatar went away during the match.
    void handleLeaver(const realtime::Player& otherPlayer);
    // This client became host: it takes over the host's steps pending in the phase it inherits.
    void takeOverHostSteps();
    // Disconnects and returns to the lobby with "Disconnected from server.\nReason: " + cause.
    void exitRoomWith(const std::string& cause);

    // MatchNetwork over the session's realtime client.
    void followHostSceneLoads(bool follow) override;
    std::optional<int> localViewId() const override;
    std::vector<core::NetworkedObject> networkedObjects() const override;

    // The scene object of a networked object; nullptr when this client has none.
    engine::GameObject* objectOf(int viewId) const;
    // The local player's avatar, or nullptr.
    engine::GameObject* localAvatar() const;
    // The session this manager works through; nullptr in a scene without a network.
    session::GameSession* session() const { return session_; }

    // Hands one received event to the client's router as the service handed it over (sender stamped).
    void handleEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor);
    // The client's router counters (events handled, ignored, malformed, refused per rule, sent).
    const core::MatchEventCounters& counters() const;

    // Scene values.
    engine::ObjectId phonePanel = 0;
    engine::ObjectId startScreen = 0;
    std::string playerTemplate = "Player";
    bool isMyFault = true;

  private:
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) override;
    void onPlayerLeftRoom(const realtime::Player& player) override;
    void onHostSwitched(const realtime::Player& newHost) override;
    // Taken out of the room by the service because the room ended (its referee stopped): back to the lobby,
    // which tells why.
    void onRemovedFromRoom(const std::string& cause) override;
    void fillSpawnPoints();
    void setPhoneShown(bool shown);
    void showStartScreen();
    StartSequence* startingComponent() const;
    RoundEnd* roundEnd() const;
    engine::Routine connectionWatch();
    engine::Routine exitRoom(std::string cause);

    // Registers the codes the match manager itself handles with the client's router.
    void registerRoutes();
    void scannerNotice(std::int32_t scannedActor, bool impostor);

    session::GameSession* session_ = nullptr;
    bool listening_ = false;
    bool leaving_ = false;
    std::vector<core::Subscription> routes_;
    engine::SceneSingleton<MatchManager> registration_;
    // Leavers already handled, so a second report of the same leaver changes nothing.
    std::set<std::int32_t> leaversHandled_;
};

}  // namespace jelly::round
