#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/match_event_counters.h"
#include "core/match_network.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::core {

class Starting;

// The match scene's manager: places the local avatar, gives the host the start control and starts the round,
// dispatches the match's broadcast events, watches the connection while waiting and reacts to leavers.
class NetworkManagerGame : public engine::Component, public MatchNetwork, private realtime::RealtimeListener {
  public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Creates the local avatar at the first free spawn point and, on the host, reopens the room.
    void StartRoom();
    // The host's start control: drops players without an avatar, closes the room and starts everybody.
    void OwnerStart();
    // True when the room holds exactly `check` players.
    bool PlayersStillInRoom(int check) const;
    // Another player's avatar went away during the match; `tasks` is the step total that player drew.
    void PlayerIsNotInRoom(const realtime::Player& otherPlayer, int tasks);
    // Disconnects and returns to the lobby with "Disconnected from server.\nReason: " + cause.
    void ExitRoomMethod(const std::string& cause);

    // MatchNetwork over the session's realtime client.
    void raiseEvent(std::uint8_t code, realtime::ValueArray payload) override;
    void followHostSceneLoads(bool follow) override;
    std::optional<int> localViewId() const override;
    std::vector<NetworkedObject> networkedObjects() const override;

    // The scene object of a networked object; nullptr when this client has none.
    engine::GameObject* objectOf(int viewId) const;
    // The local player's avatar, or nullptr.
    engine::GameObject* localAvatar() const;
    // The session this manager works through; nullptr in a scene without a network.
    session::GameSession* session() const { return session_; }

    // Dispatches one received event as the service handed it over (sender stamped by the service).
    void handleEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor);
    const MatchEventCounters& counters() const { return counters_; }

    // Scene values.
    engine::ObjectId Phone = 0;
    engine::ObjectId Startings = 0;
    std::string playerTemplate = "Player";
    bool IsMyFault = true;

  private:
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) override;
    void onPlayerLeftRoom(const realtime::Player& player) override;
    void onHostSwitched(const realtime::Player& newHost) override;
    void fillSpawnPoints();
    void setPhoneShown(bool shown);
    void activateStartings();
    Starting* startingComponent() const;
    engine::Routine connectionWatch();
    engine::Routine exitRoom(std::string cause);

    // One handler per handled code, in the order the codes are compared.
    void onStarting(const realtime::ValueArray& p, std::int32_t sender);
    void onResetStart(const realtime::ValueArray& p, std::int32_t sender);
    void onShoot(const realtime::ValueArray& p, std::int32_t sender);
    void onKillEnemy(const realtime::ValueArray& p, std::int32_t sender);
    void onOpenSecretDoor(const realtime::ValueArray& p, std::int32_t sender);
    void onSetRole(const realtime::ValueArray& p, std::int32_t sender);
    void onCloseDoor(const realtime::ValueArray& p, std::int32_t sender);
    void onTaskComplete(const realtime::ValueArray& p, std::int32_t sender);
    void onTpEnemy(const realtime::ValueArray& p, std::int32_t sender);
    void onHackElectricity(const realtime::ValueArray& p, std::int32_t sender);
    void onFixElectricity(const realtime::ValueArray& p, std::int32_t sender);
    void onHackTp(const realtime::ValueArray& p, std::int32_t sender);
    void onFixTp(const realtime::ValueArray& p, std::int32_t sender);
    void onTpDead(const realtime::ValueArray& p, std::int32_t sender);
    void onIsDes(const realtime::ValueArray& p, std::int32_t sender);
    void onIsIno(const realtime::ValueArray& p, std::int32_t sender);
    void onSospecha(const realtime::ValueArray& p, std::int32_t sender);
    void onReload(const realtime::ValueArray& p, std::int32_t sender);
    void scannerNotice(const realtime::ValueArray& p, const std::string& verdict);
    bool fromHost(std::int32_t sender, std::uint8_t code);
    bool ownedBy(int viewId, std::int32_t sender) const;
    void refuse(std::uint8_t code, const std::string& why);

    using Handler = void (NetworkManagerGame::*)(const realtime::ValueArray&, std::int32_t);
    struct Route {
        std::uint8_t code;
        Handler handler;
    };
    static const std::vector<Route>& routes();

    session::GameSession* session_ = nullptr;
    bool listening_ = false;
    bool leaving = false;
    MatchEventCounters counters_;
    // Leavers already handled, so a second report of the same leaver changes nothing.
    std::set<std::int32_t> leaversHandled_;
};

}  // namespace jelly::core
