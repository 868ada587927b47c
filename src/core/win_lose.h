#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::core {

// The end of a round: the host's test whether it is over, the win and the loss shown on every client with the
// players in their colours, and the host's reload of the match through the passage scene.
class WIN_LOSE : public engine::Component, private realtime::RealtimeListener {
  public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Host only: counts the living avatars by side and ends the round when one side has won.
    void get_final_result();
    // The innocents' win; once per scene, and only while the local player is still in the match.
    void WIN_ROUND();
    // The innocents' loss: as the win, and every open screen closes first.
    void LOSE_ROUND();
    // Host only: clears the room's objects and takes everybody to the passage scene.
    void ReloadGame();

    // True once this scene's round has ended.
    bool endRoundCalled() const { return end_round_call; }
    // Endings sent by somebody other than the host, dropped.
    std::uint64_t refusedEvents() const { return refused_; }

    // Scene values.
    std::string WINPREFAB = "WIN_SCREEN";
    std::string LOSEPREFAB = "LOSE_SCREEN";
    std::string WIN_SOUND = "win";
    std::string LOSE_SOUND = "lose";

  private:
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) override;
    // Both endings: once per scene, follow the host, open the screen and publish the players.
    void endRound(const std::string& screenTemplate, const std::string& sound, bool closeScreens);
    engine::Routine PUBLISH_PLAYERS(engine::ObjectId screen);
    engine::Routine reloadGame();
    void fillSlots(engine::GameObject& screen);
    bool isHost() const;
    void callOnBar(const std::string& method);

    session::GameSession* session_ = nullptr;
    bool listening_ = false;
    bool end_round_call = false;
    std::uint64_t refused_ = 0;
};

}  // namespace jelly::core
