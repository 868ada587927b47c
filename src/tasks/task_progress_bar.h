#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/subscription.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/value.h"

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

// The innocents' shared task bar on the networked object with id 3: draws this client's tasks, counts every
// completed station in the room, declares the win at 95 % on the host and carries the round-ending calls.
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

    // Shows the bar once per scene: hands out this client's tasks and starts the separators.
    void onShow();
    void initializeBar();
    // Draws this client's tasks, announces their step total and switches their stations on.
    void drawMyTasks();
    void showTasksOnMinimap();
    // A station was completed on this client: one common step, and this client's marker of it goes.
    void completeStep(int taskId, int SubID);
    // One step counted on this client; `by` is the player whose step it was (-1 without a network).
    void countStep(std::int32_t by);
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

    // The step total a player announced (0 when none); the match manager takes it from a leaver.
    int tasksOfPlayer(std::int32_t playerNumber) const;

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
    void draw(std::vector<Entry>& list, size_t wanted);
    core::GameData* gameData() const;
    session::NetworkView* view() const;
    bool isReferee() const;
    bool localIsDeserter() const;
    engine::GameObject* minimapBackground() const;
    void playClip(std::string_view clip);
    void announceStepTotal(int total, int playerNumber);
    round::RoundEnd* winLose() const;

    std::map<std::int32_t, int> announced_;
    // Task ids of this client's own completions whose call has not come back yet, oldest first.
    std::deque<int> ownSteps_;
    std::vector<core::Subscription> registrations_;
};

}  // namespace jelly::tasks
