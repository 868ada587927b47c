#include "tasks/task_progress_bar.h"

#include <string>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/room_rule_values.h"
#include "core/task_catalogue.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"
#include "round/role_assigner.h"
#include "round/round_end.h"
#include "round/round_match_events.h"
#include "tasks/task.h"
#include "tasks/task_match_events.h"
#include "tasks/task_names.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {

using realtime::CallTarget;
using realtime::Value;
using realtime::ValueArray;

// A direct child by name: the marker groups and their markers share names ("1" .. "4"), so a deep search
// would find the wrong one.
engine::GameObject* directChild(engine::GameObject& parent, const std::string& name) {
    for (auto* c : parent.children())
        if (c->name() == name && !c->isBeingDestroyed()) return c;
    return nullptr;
}

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// The bound a received step total is checked against is the most steps a player can draw: every step of
// every task the catalogue deals.
static_assert(
    [] {
        int steps = 0;
        for (const auto& m : core::kMiniGames)
            if (m.drawn()) steps += m.steps;
        return steps == protocol::kMaxStepsPerPlayer;
    }(),
    "the announced step total's bound must be the catalogue's drawn steps");
static_assert(
    [] {
        for (const auto& m : core::kMiniGames)
            if (m.drawn() &&
                (m.id < 1 || m.id > protocol::kMaxTaskId || m.steps > protocol::kMaxStationsPerTask))
                return false;
        return true;
    }(),
    "a reported step's bounds must hold every drawn task's id and stations");

// The bar's part of a scene on its own: without a network this client is the only player, actor 0.
constexpr std::int32_t kLonePlayer = 0;

}  // namespace

TaskProgressBar::TaskProgressBar() {
    for (const auto& t : core::kTaskCatalogue) {
        allTasks[t.id] = {t.steps, std::string(t.name)};
        (t.quick() ? quickTasks : normalTasks).push_back({t.id, t.steps, std::string(t.name)});
    }
}

void TaskProgressBar::awake() {
    onMessage(std::string(TaskNames::onShowMessage), [this] { onShow(); });
    // A completed step announced by broadcast counts like one announced by the bar's own call.
    registrations_.push_back(core::EventRouter::of(client()).on<protocol::TaskStepDone>(
        [this](const protocol::TaskStepDone&, std::int32_t) { addFill(true); }));
    // A leaver's steps leave the room's count, and the bar is drawn again for the players still in.
    registrations_.push_back(core::MatchEventHub::of<round::PlayerLeftPlay>(client()).subscribe(
        [this](const round::PlayerLeftPlay& e) {
            updateSeparators();
            // The referee knows every player's steps and tells the room's new sum; a bar alone counts its
            // own.
            if (view() && isReferee()) {
                if (given_.erase(e.actor) != 0) announceRoomTotal();
            } else if (!view()) {
                reduceStepTotal(tasksOfPlayer(e.actor));
            }
            addFill(false);
        }));
    auto* v = view();
    if (!v) {
        client().log().warning("Progress_bar has no NetworkView; its remote calls stay on this client");
        return;
    }
    // The router checks each call's authority rule from the remote-call table before these run.
    auto& router = core::EventRouter::of(client());
    namespace P = protocol;
    router.onCall<P::TaskListRequest>(
        client(), *v, [this](const P::TaskListRequest&, std::int32_t sender) { handOutTasks(sender); });
    router.onCall<P::TaskListDrawn>(
        client(), *v, [this](const P::TaskListDrawn& c, std::int32_t) { receiveTaskList(c.tasks); });
    router.onCall<P::StepTotal>(client(), *v, [this](const P::StepTotal& c, std::int32_t) {
        receiveStepTotal(c.stepTotal, c.playerActor);
    });
    router.onCall<P::RoomStepTotal>(
        client(), *v, [this](const P::RoomStepTotal& c, std::int32_t) { receiveRoomTotal(c.stepTotal); });
    router.onCall<P::StepCounted>(client(), *v,
                                  [this](const P::StepCounted&, std::int32_t) { stepCounted(); });
    router.onCall<P::StepReport>(client(), *v, [this](const P::StepReport& c, std::int32_t sender) {
        judgeStep(sender, c.taskId, c.station);
    });
    router.onCall<P::StepRefused>(
        client(), *v, [this](const P::StepRefused& c, std::int32_t) { stepRefused(c.taskId, c.station); });
    router.onCall<P::StepCompleted>(
        client(), *v, [this](const P::StepCompleted& c, std::int32_t) { ownStepCounted(c.by, c.taskId); });
    router.onCall<P::WinByProgressBar>(
        client(), *v, [this](const P::WinByProgressBar&, std::int32_t) { winByProgressBar(); });
    router.onCall<P::LoseByProgressBar>(
        client(), *v, [this](const P::LoseByProgressBar&, std::int32_t) { loseByProgressBar(); });
    router.onCall<P::WatchingCameras>(client(), *v, [this](const P::WatchingCameras& c, std::int32_t sender) {
        core::MatchEventHub::of<tasks::WatchingChanged>(client()).emit({sender, c.watching});
        watchingCam(c.watching);
    });
}

void TaskProgressBar::onDestroy() {
    registrations_.clear();
}

TaskProgressBar* TaskProgressBar::of(engine::Scene& scene) {
    auto& s = core::GameData::statics(scene.client());
    if (auto* o = s.progressBar ? scene.findById(s.progressBar) : nullptr)
        if (auto* bar = o->getComponent<TaskProgressBar>()) return bar;
    return scene.findComponent<TaskProgressBar>();
}

session::NetworkView* TaskProgressBar::view() const {
    return gameObject().getComponent<session::NetworkView>();
}

core::GameData* TaskProgressBar::gameData() const {
    return core::GameData::statics(client()).gameData;
}

bool TaskProgressBar::isReferee() const {
    auto* v = view();
    return !v || !v->session() || v->session()->network().isReferee();
}

std::int32_t TaskProgressBar::localActor() const {
    auto* v = view();
    return v && v->session() ? v->session()->network().localActor() : kLonePlayer;
}

engine::GameObject* TaskProgressBar::minimapBackground() const {
    if (minimapBg) return scene().findById(minimapBg);
    // The minimap may be built after the bar; it is found once, active or not.
    for (auto* o : scene().objects())
        if (o->name() == TaskNames::minimapBackground && !o->isBeingDestroyed()) return o;
    return nullptr;
}

void TaskProgressBar::playClip(std::string_view clip) {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>())
        if (clips->hasClip(std::string(clip))) clips->play(std::string(clip));
}

void TaskProgressBar::onShow() {
    if (initialized) return;
    initialized = true;
    if (auto* gd = gameData())
        if (auto* mini = gd->minimapScreen ? scene().findById(gd->minimapScreen) : nullptr)
            mini->setActive(true);
    tasks.clear();
    myTasks = 0;
    initializeBar();
}

void TaskProgressBar::initializeBar() {
    updateSeparators();
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::TaskListRequest{});
    else
        handOutTasks(kLonePlayer);
    if (pendingList_) {
        const auto list = std::move(*pendingList_);
        pendingList_.reset();
        showOwnList(list);
    }
}

void TaskProgressBar::updateSeparators() {
    invoke("CallUpdateSeparators", TaskTunables::separatorDelay, [this] { layOutSeparators(); });
}

void TaskProgressBar::draw(std::vector<Entry>& list, size_t wanted, std::map<int, int>& into) {
    // A list emptied by a room rule beyond its size would never finish the draw; stop there instead.
    while (into.size() < wanted && !list.empty()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (client().random().range(0, TaskTunables::drawFaces) != TaskTunables::drawHit) continue;
            into[it->id] = it->steps;
            list.erase(it);
            break;
        }
    }
}

void TaskProgressBar::handOutTasks(std::int32_t actor) {
    if (!isReferee()) return;
    // The round's steps come from here on, whenever this client's own bar shows.
    handingOut_ = true;
    // A player asks once its bar shows; asked again, it is told the same list and nothing is drawn.
    if (const auto given = given_.find(actor); given != given_.end()) {
        if (auto* v = view())
            core::EventRouter::of(client()).callTo(*v, {actor}, protocol::TaskListDrawn{given->second});
        return;
    }
    auto* v = view();
    if (v && v->session()) {
        const auto* player = v->session()->network().player(actor);
        if (!player || player->inactive) return;
        // The deserters draw nothing; a player whose role the referee does not know draws as an innocent.
        const auto role = core::drawnRole(client(), actor);
        if (role && !core::isInnocentSide(*role)) return;
    }
    const auto& rules = client().state().get<core::RoomRuleValues>();
    const auto complex = static_cast<size_t>(std::max(0, rules.whole("complex")));
    const auto normal = static_cast<size_t>(std::max(0, rules.whole("normal")));
    // Every player draws from the whole catalogue.
    quickTasksLeft = quickTasks;
    normalTasksLeft = normalTasks;
    std::map<int, int> drawn;
    draw(normalTasksLeft, complex, drawn);
    draw(quickTasksLeft, complex + normal, drawn);
    giveTasks(actor, drawn);
}

void TaskProgressBar::giveTasks(std::int32_t actor, const std::map<int, int>& drawn) {
    stepReferee_.give(actor, drawn);
    int total = 0;
    realtime::IntMap list;
    for (const auto& [id, steps] : drawn) {
        list[id] = steps;
        total += steps;
    }
    given_[actor] = list;
    if (auto* v = view()) {
        auto& router = core::EventRouter::of(client());
        router.callTo(*v, {actor}, protocol::TaskListDrawn{list});
        router.callTo(*v, {actor}, protocol::StepTotal{std::int32_t{total}, actor});
        announced_[actor] = total;
        announceRoomTotal();
    } else {
        receiveTaskList(list);
        receiveStepTotal(total, actor);
        if (auto* gd = gameData()) gd->totalTasks += total;
    }
}

void TaskProgressBar::announceRoomTotal() {
    int sum = 0;
    for (const auto& [actor, list] : given_)
        for (const auto& [id, steps] : list) sum += steps;
    if (auto* v = view()) core::EventRouter::of(client()).call(*v, protocol::RoomStepTotal{sum});
}

void TaskProgressBar::receiveRoomTotal(int total) {
    if (auto* gd = gameData()) gd->totalTasks = total;
    startCalculate();
}

void TaskProgressBar::receiveTaskList(const realtime::IntMap& drawn) {
    if (!initialized) {
        pendingList_ = drawn;
        return;
    }
    showOwnList(drawn);
}

void TaskProgressBar::showOwnList(const realtime::IntMap& drawn) {
    tasks.clear();
    myTasks = 0;
    // Only catalogue tasks with their own step counts are shown, whatever the list says.
    for (const auto& [id, steps] : drawn) {
        const auto entry = allTasks.find(id);
        if (entry == allTasks.end() || entry->second.first != steps) {
            client().log().warning("The task list names task " + std::to_string(id) + " with " +
                                   std::to_string(steps) + " steps, which is no catalogue task; left out");
            continue;
        }
        tasks[id] = steps;
        myTasks += steps;
    }
    if (myTasks > 0) core::MatchEventHub::of<tasks::TasksDrawn>(client()).emit({localActor(), myTasks});
    showTasksOnMinimap();
}

void TaskProgressBar::showTasksOnMinimap() {
    auto* bg = minimapBackground();
    for (const auto& [id, steps] : tasks) {
        if (bg)
            if (auto* group = directChild(*bg, std::to_string(id))) {
                group->setActive(true);
                for (int sub = 1; sub <= steps; ++sub)
                    setActive(directChild(*group, std::to_string(sub)), true);
            }
        auto entry = allTasks.find(id);
        if (entry == allTasks.end()) continue;
        for (auto* station : scene().findAllWithTag(entry->second.second)) {
            setActive(directChild(*station, std::string(TaskNames::inactive)), false);
            setActive(directChild(*station, std::string(TaskNames::active)), true);
        }
    }
}

void TaskProgressBar::receiveStepTotal(int total, int playerNumber) {
    if (playerNumber == -1) return;
    announced_[playerNumber] = total;
    announceStepTotal(total, playerNumber);
}

void TaskProgressBar::announceStepTotal(int total, int playerNumber) {
    auto* v = view();
    if (!v || !v->session()) return;
    core::MatchEventHub::of<core::StepTotalAnnounced>(client()).emit({playerNumber, total});
}

int TaskProgressBar::tasksOfPlayer(std::int32_t playerNumber) const {
    auto it = announced_.find(playerNumber);
    return it == announced_.end() ? 0 : it->second;
}

void TaskProgressBar::reduceStepTotal(int total) {
    if (auto* gd = gameData()) gd->totalTasks -= total;
    startCalculate();
}

void TaskProgressBar::completeStep(int taskId, int SubID) {
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::StepReport{taskId, SubID});
    else
        judgeStep(kLonePlayer, taskId, SubID);
    if (auto* bg = minimapBackground())
        if (auto* group = directChild(*bg, std::to_string(taskId)))
            setActive(directChild(*group, std::to_string(SubID)), false);
}

void TaskProgressBar::judgeStep(std::int32_t by, int taskId, int station) {
    if (!isReferee()) return;
    if (!stepReferee_.knows(by)) stepReferee_.takeOver(by, tasksOfPlayer(by) - countedOf_[by]);
    auto* v = view();
    const auto role = v && v->session() ? core::drawnRole(client(), by) : std::optional<std::int32_t>{};
    const auto verdict = stepReferee_.judge(by, !role || core::isInnocentSide(*role), taskId, station,
                                            client().clock().time());
    if (verdict != StepReferee::Verdict::counted) {
        const char* why = verdict == StepReferee::Verdict::notInnocent ? "who is not on the innocents' side"
                          : verdict == StepReferee::Verdict::notToDo
                              ? "who has no such station left to do"
                              : "sooner than a mini-game can be finished";
        client().log().warning("Refused the step of task " + std::to_string(taskId) + " station " +
                               std::to_string(station) + " from player " + std::to_string(by) + ", " + why);
        // Network delay beyond the allowance can bunch an honest player's steps: it may make this one again.
        if (verdict == StepReferee::Verdict::tooFast) {
            if (v)
                core::EventRouter::of(client()).callTo(*v, {by}, protocol::StepRefused{taskId, station});
            else
                stepRefused(taskId, station);
        }
        return;
    }
    ++countedOf_[by];
    if (!v) {
        stepCounted();
        ownStepCounted(by, taskId);
        return;
    }
    // The room's bar first, so that the player's own row counts its step in.
    auto& router = core::EventRouter::of(client());
    router.call(*v, protocol::StepCounted{});
    router.callTo(*v, {by}, protocol::StepCompleted{by, taskId});
}

void TaskProgressBar::stepRefused(int taskId, int station) {
    const auto entry = allTasks.find(taskId);
    if (entry == allTasks.end() || tasks.count(taskId) == 0) return;
    for (auto* group : scene().findAllWithTag(entry->second.second)) {
        auto* active = directChild(*group, std::string(TaskNames::active));
        const auto* stationOf = active ? active->getComponent<Task>() : nullptr;
        if (!stationOf || stationOf->subId != station) continue;
        setActive(directChild(*group, std::string(TaskNames::inactive)), false);
        active->setActive(true);
    }
    if (auto* bg = minimapBackground())
        if (auto* group = directChild(*bg, std::to_string(taskId)))
            setActive(directChild(*group, std::to_string(station)), true);
}

void TaskProgressBar::stepCounted() {
    playClip(TaskNames::newTaskComplete);
    addFill(true);
}

void TaskProgressBar::ownStepCounted(std::int32_t by, int taskId) {
    auto* gd = gameData();
    if (counting() && gd)
        core::MatchEventHub::of<tasks::StepCompleted>(client()).emit(
            {by, gd->totalTasksCompleted, gd->totalTasks, taskId});
}

void TaskProgressBar::addFill(bool add) {
    if (!counting()) return;
    if (add) {
        if (auto* sound = gameObject().getComponent<engine::SoundSource>())
            sound->playOneShot(energyAddSound);
        if (auto* gd = gameData()) ++gd->totalTasksCompleted;
    }
    startCalculate();
}

void TaskProgressBar::startCalculate() {
    startRoutine(calculateProgress());
}

void TaskProgressBar::showFill() {
    if (auto* f = fillImage ? scene().findById(fillImage) : nullptr)
        if (auto* image = f->getComponent<engine::Image>()) image->fillAmount = fillAmount;
}

engine::Routine TaskProgressBar::calculateProgress() {
    auto* gd = gameData();
    if (gd && gd->totalTasks > 0) {
        const float target = static_cast<float>(gd->totalTasksCompleted) / static_cast<float>(gd->totalTasks);
        while (fillAmount < target) {
            fillAmount += TaskTunables::fillStep;
            showFill();
            co_await engine::wait(TaskTunables::fillStepWait);
        }
        fillAmount = target;
        showFill();
    }
    // The round's end on tasks is decided by the referee's own count.
    if (fillAmount >= TaskTunables::winFill && isReferee()) {
        if (auto* ending = winLose()) ending->decidedBy("tasks");
        round::RoleAssigner::revealAll(client());
        if (auto* v = view())
            core::EventRouter::of(client()).call(*v, protocol::WinByProgressBar{});
        else
            winByProgressBar();
    }
}

void TaskProgressBar::layOutSeparators() {
    auto* holder = separators ? scene().findById(separators) : nullptr;
    if (!holder) return;
    for (auto* c : holder->children()) scene().destroy(*c);
    int innocents = 0;
    if (auto* v = view(); v && v->session())
        for (const auto* p : v->session()->network().players())
            if (!p->inactive) ++innocents;
    // The deserters are counted by the referee's count, which names nobody; before it the bar splits for all.
    innocents -= core::KnownRoles::of(client()).counts().deserters;
    for (int k = 1; k < innocents; ++k) {
        auto* sep = scene().instantiate(separatorPrefab, {}, 0, holder);
        if (!sep) {
            client().log().warning("No separator template \"" + separatorPrefab + "\"");
            return;
        }
        // Laid out evenly: separator k sits at k / innocents of the bar's width.
        if (auto* rect = sep->getComponent<engine::RectTransform>()) {
            const float x = static_cast<float>(k) / static_cast<float>(innocents);
            rect->anchorMin = {x, 0};
            rect->anchorMax = {x, 1};
        }
    }
}

void TaskProgressBar::callWin() {
    round::RoleAssigner::revealAll(client());
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::WinByProgressBar{});
    else
        winByProgressBar();
}

void TaskProgressBar::callLose() {
    round::RoleAssigner::revealAll(client());
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::LoseByProgressBar{});
    else
        loseByProgressBar();
}

round::RoundEnd* TaskProgressBar::winLose() const {
    auto id = core::GameData::statics(client()).roundEndObject;
    auto* o = id ? scene().findById(id) : nullptr;
    return o ? o->getComponent<round::RoundEnd>() : nullptr;
}

void TaskProgressBar::winByProgressBar() {
    auto id = core::GameData::statics(client()).roundEndObject;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::winRound));
}

void TaskProgressBar::loseByProgressBar() {
    auto id = core::GameData::statics(client()).roundEndObject;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::loseRound));
}

void TaskProgressBar::callWatchingCam(bool watching) {
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::WatchingCameras{watching});
    else
        watchingCam(watching);
}

void TaskProgressBar::watchingCam(bool watching) {
    auto* gd = gameData();
    if (!gd) return;
    if (watching) {
        gd->isGlobalWatching = true;
        return;
    }
    if (gd->isLocalWatching) {
        gd->isGlobalWatching = true;
        callWatchingCam(true);
    } else {
        gd->isGlobalWatching = false;
    }
}

void TaskProgressBar::requestReload() {
    auto id = core::GameData::statics(client()).roundEndObject;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::reloadGame));
}

void TaskProgressBar::setBarVisible(bool flag) {
    for (auto id : {bgG, fillG, topG, separatorsG})
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(flag);
}

}  // namespace jelly::tasks
