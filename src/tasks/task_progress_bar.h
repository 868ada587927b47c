#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/value.h"
#include "tasks/step_referee.h"

namespace jelly::core {
class GameData;
}  // namespace jelly::core
namespace jelly::round {
class RoundEnd;
}  // namespace jelly::round
namespace jelly::session {
class NetworkView;
}

namespace jelly::tasks {

// The innocents' shared task bar on the networked object with id 3. On the referee it draws every player's
// tasks, judges each reported station and declares the win at 95 %; on every client it shows the player's own
// tasks, counts the steps the referee accepted and carries the round-ending calls.
class TaskProgressBar : public engine::Component {
  public:
    // A task as the lists hold it: id, step count and name (the tag of its station groups).
    struct Entry {
        int id;
        int steps;
        std::string name;
    };

    TaskProgressBar();

    void awake() override;
    void onDestroy() override;

    // The scene's bar; nullptr when the scene has none.
    static TaskProgressBar* of(engine::Scene& scene);

    // Shows the bar once per scene: asks the referee for this client's tasks and starts the separators.
    void onShow();
    void initializeBar();
    // On the referee: draws the tasks of a player on the innocents' side who asks for them, once per round.
    void handOutTasks(std::int32_t actor);
    // On the referee: records a player's tasks (task id to steps), sends the list to that player alone and
    // announces its step total to the room.
    void giveTasks(std::int32_t actor, const std::map<int, int>& drawn);
    // This client's own list as the referee drew it; shown once the bar is.
    void receiveTaskList(const realtime::IntMap& drawn);
    void showTasksOnMinimap();
    // A station was completed on this client: it is reported to the referee, and this client's marker of it
    // goes.
    void completeStep(int taskId, int SubID);
    // On the referee: one reported station, counted for the room when the sender may have made it.
    void judgeStep(std::int32_t by, int taskId, int station);
    // The referee found this client's step too soon: its station lights again.
    void stepRefused(int taskId, int station);
    // One step the referee counted, for the room's bar.
    void stepCounted();
    // The referee counted this client's own step (for its own record).
    void ownStepCounted(std::int32_t by, int taskId);
    // The steps of every player still in the round, from the referee.
    void receiveRoomTotal(int total);
    // Counts one step when add is true; in both cases recomputes the fill.
    void addFill(bool add);
    // A leaver's step total leaves the room's count.
    void reduceStepTotal(int total);
    void receiveStepTotal(int total, int playerNumber);
    void updateSeparators();
    void layOutSeparators();
    void callWin();
    void callLose();
    void winByProgressBar();
    void loseByProgressBar();
    void callWatchingCam(bool watching);
    void watchingCam(bool watching);
    void requestReload();
    void onReloadGame() { requestReload(); }
    void setBarVisible(bool flag);
    void initTeams() {}

    // The step total announced for a player (0 when none); the match manager takes it from a leaver.
    int tasksOfPlayer(std::int32_t playerNumber) const;
    // The referee's record of the drawn stations and of the reports it refused.
    const StepReferee& stepReferee() const { return stepReferee_; }

    // Catalogue and lists, in stored order.
    std::map<int, std::pair<int, std::string>> allTasks;
    std::vector<Entry> quickTasks;
    std::vector<Entry> normalTasks;
    std::vector<Entry> quickTasksLeft;
    std::vector<Entry> normalTasksLeft;
    // This client's drawn tasks (id to steps) and their step sum.
    std::map<int, int> tasks;
    int myTasks = 0;
    float fillAmount = 0;
    bool initialized = false;

    // Scene parts (set by the installer); 0 for a part the bar does without.
    engine::ObjectId fillImage = 0, separators = 0, bgG = 0, fillG = 0, topG = 0, separatorsG = 0,
                     minimapBg = 0;
    std::string separatorPrefab{"ProgressSeparator"};
    std::string energyAddSound{"energy_add"};

  private:
    engine::Routine calculateProgress();
    void startCalculate();
    void showFill();
    void draw(std::vector<Entry>& list, size_t wanted, std::map<int, int>& into);
    void showOwnList(const realtime::IntMap& drawn);
    core::GameData* gameData() const;
    session::NetworkView* view() const;
    bool isReferee() const;
    // Steps are counted once the bar shows, and on the referee from the first list it hands out.
    bool counting() const { return initialized || handingOut_; }
    std::int32_t localActor() const;
    engine::GameObject* minimapBackground() const;
    void playClip(std::string_view clip);
    void announceStepTotal(int total, int playerNumber);
    // The referee tells the room the sum of the steps it handed out to players still in.
    void announceRoomTotal();
    round::RoundEnd* winLose() const;

    std::map<std::int32_t, int> announced_;
    // The steps counted of each player, for a referee that takes over from one that left.
    std::map<std::int32_t, int> countedOf_;
    // This client's list when it came before the bar was shown.
    std::optional<realtime::IntMap> pendingList_;
    // On the referee: the list each player was given.
    std::map<std::int32_t, realtime::IntMap> given_;
    bool handingOut_ = false;
    StepReferee stepReferee_;
    std::vector<core::Subscription> registrations_;
};

}  // namespace jelly::tasks
