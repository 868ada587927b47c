#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::core {

// The end of a round: the host's test whether it is over, the win and the loss shown on every client with the
// players in their colours, and the host's reload of the match through the passage scene.
class WIN_LOSE : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // Host only: counts the living avatars by side and ends the round when one side has won.
    void get_final_result();
    // The innocents' win; once per scene, and only while the local player is still in the match.
    void WIN_ROUND();
    // The innocents' loss: as the win, and every open screen closes first.
    void LOSE_ROUND();
    // Host only: clears the room's objects and takes everybody to the passage scene.
    void ReloadGame();
    // This client became host after the round ended: a reload the result screen owed is made now.
    void hostTookOver();
    // Tests the round's end again after a while; whoever is host by then acts.
    void retestAfter(double seconds) {
        invoke("get_final_result", seconds, [this] { get_final_result(); });
    }

    // True once this scene's round has ended.
    bool endRoundCalled() const { return end_round_call; }
    // Host only: what decided the round's end ("tasks", "no_deserters", ...); the first decision stands.
    void decidedBy(std::string_view reason);

    // Scene values.
    std::string WINPREFAB = "WIN_SCREEN";
    std::string LOSEPREFAB = "LOSE_SCREEN";
    std::string WIN_SOUND = "win";
    std::string LOSE_SOUND = "lose";

  private:
    // Both endings: once per scene, follow the host, open the screen and publish the players.
    void endRound(const std::string& screenTemplate, const std::string& sound, bool closeScreens,
                  std::string_view result);
    // Why the round ended, as the host tells it; empty on the other clients.
    std::string reasonFor(std::string_view result) const;
    engine::Routine PUBLISH_PLAYERS(engine::ObjectId screen);
    engine::Routine reloadGame();
    void fillSlots(engine::GameObject& screen);
    bool isHost() const;
    void callOnBar(const std::string& method);

    session::GameSession* session_ = nullptr;
    bool end_round_call = false;
    // The result screen has shown its time (the host reloads then).
    bool resultOver_ = false;
    std::string reason_;
    std::vector<Subscription> routes_;
};

}  // namespace jelly::core
