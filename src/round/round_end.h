#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::round {

// The end of a round: the host's test whether it is over, the win and the loss shown on every client with the
// players in their colours, and the host's reload of the match through the passage scene.
class RoundEnd : public engine::Component {
  public:
    void awake() override;
    void onDestroy() override;

    // Host only: counts the living avatars by side and ends the round when one side has won.
    void checkRoundEnd();
    // The innocents' win; once per scene, and only while the local player is still in the match.
    void showWin();
    // The innocents' loss: as the win, and every open screen closes first.
    void showLoss();
    // Host only: clears the room's objects and takes everybody to the passage scene.
    void reloadMatch();
    // This client became host after the round ended: a reload the result screen owed is made now.
    void hostTookOver();
    // Tests the round's end again after a while; whoever is host by then acts.
    void retestAfter(double seconds) {
        invoke("get_final_result", seconds, [this] { checkRoundEnd(); });
    }

    // True once this scene's round has ended.
    bool endRoundCalled() const { return endRoundCalled_; }
    // Host only: what decided the round's end ("tasks", "no_deserters", ...); the first decision stands.
    void decidedBy(std::string_view reason);

    // Why the round ended, on every client: the host's own decision, or what the others can tell from the
    // ending they were sent, the teleport alarm and the task bar.
    std::string shownReason(std::string_view result) const;
    // The line the result screen shows for a reason, in the selected language (empty for an unknown one).
    static std::string reasonLine(std::string_view reason, bool spanish);
    // The name of the result screen's text that shows the reason line.
    static constexpr std::string_view reasonText = "Reason";

    // True when the task bar is full enough to win (set by the match wiring, which knows the bar).
    std::function<bool()> tasksDone;

    // Scene values.
    std::string winScreenTemplate = "WIN_SCREEN";
    std::string loseScreenTemplate = "LOSE_SCREEN";
    std::string winSound = "win";
    std::string loseSound = "lose";

  private:
    // Both endings: once per scene, follow the host, open the screen and publish the players.
    void endRound(const std::string& screenTemplate, const std::string& sound, bool closeScreens,
                  std::string_view result);
    // Why the round ended, as the host tells it; empty on the other clients.
    std::string reasonFor(std::string_view result) const;
    engine::Routine publishPlayers(engine::ObjectId screen);
    engine::Routine reloadGame();
    void fillSlots(engine::GameObject& screen);
    static void centreRow(engine::GameObject& screen, const std::string& prefix, int used);
    bool isReferee() const;
    // The innocents' win (or loss) as the progress bar's call tells every client.
    void callOnBar(bool innocentsWin);

    session::GameSession* session_ = nullptr;
    bool endRoundCalled_ = false;
    bool teleportAlarm_ = false;
    // The result screen has shown its time (the host reloads then).
    bool resultOver_ = false;
    std::string reason_;
    std::vector<core::Subscription> routes_;
};

}  // namespace jelly::round
