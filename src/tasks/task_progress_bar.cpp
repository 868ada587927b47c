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
            reduceStepTotal(tasksOfPlayer(e.actor));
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
    router.onCall<P::StepTotal>(client(), *v, [this](const P::StepTotal& c, std::int32_t) {
        receiveStepTotal(c.stepTotal, c.playerActor);
    });
    router.onCall<P::StepCompleted>(
        client(), *v, [this](const P::StepCompleted&, std::int32_t sender) { countStep(sender); });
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

bool TaskProgressBar::isHost() const {
    auto* v = view();
    return !v || !v->session() || v->session()->network().isHost();
}

bool TaskProgressBar::localIsDeserter() const {
    auto* v = view();
    if (!v || !v->session()) return false;
    const auto role = core::knownRole(client(), v->session()->network().localActor());
    return role && !core::isInnocentSide(*role);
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
    quickTasksLeft = quickTasks;
    normalTasksLeft = normalTasks;
    initializeBar();
}

void TaskProgressBar::initializeBar() {
    updateSeparators();
    drawMyTasks();
}

void TaskProgressBar::updateSeparators() {
    invoke("CallUpdateSeparators", TaskTunables::separatorDelay, [this] { layOutSeparators(); });
}

void TaskProgressBar::draw(std::vector<Entry>& list, size_t wanted) {
    // A list emptied by a room rule beyond its size would never finish the draw; stop there instead.
    while (tasks.size() < wanted && !list.empty()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (client().random().range(0, TaskTunables::drawFaces) != TaskTunables::drawHit) continue;
            tasks[it->id] = it->steps;
            myTasks += it->steps;
            list.erase(it);
            break;
        }
    }
}

void TaskProgressBar::drawMyTasks() {
    if (localIsDeserter()) return;
    const auto& rules = client().state().get<core::RoomRuleValues>();
    const int complex = std::max(0, rules.whole("complex"));
    const int normal = std::max(0, rules.whole("normal"));
    draw(normalTasksLeft, static_cast<size_t>(complex));
    draw(quickTasksLeft, static_cast<size_t>(complex) + static_cast<size_t>(normal));
    std::int32_t me = 0;
    if (auto* v = view(); v && v->session()) me = v->session()->network().localActor();
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::StepTotal{std::int32_t{myTasks}, me});
    else
        receiveStepTotal(myTasks, me);
    if (myTasks > 0) core::MatchEventHub::of<tasks::TasksDrawn>(client()).emit({me, myTasks});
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
    if (playerNumber != -1) {
        announced_[playerNumber] = total;
        announceStepTotal(total, playerNumber);
    }
    if (auto* gd = gameData()) gd->totalTasks += total;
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
    ownSteps_.push_back(taskId);
    if (auto* v = view())
        core::EventRouter::of(client()).call(*v, protocol::StepCompleted{});
    else
        countStep(-1);
    if (auto* bg = minimapBackground())
        if (auto* group = directChild(*bg, std::to_string(taskId)))
            setActive(directChild(*group, std::to_string(SubID)), false);
}

void TaskProgressBar::countStep(std::int32_t by) {
    playClip(TaskNames::newTaskComplete);
    // The call of an own completion comes back in the order they were sent: it names that step's task.
    int task = 0;
    // Without a network every call is this client's own (from actor 0, or -1 with no view at all).
    std::int32_t me = 0;
    if (auto* v = view(); v && v->session()) me = v->session()->network().localActor();
    if ((by == me || by == -1) && !ownSteps_.empty()) {
        task = ownSteps_.front();
        ownSteps_.pop_front();
    }
    const bool counted = initialized;
    addFill(true);
    auto* gd = gameData();
    if (counted && gd)
        core::MatchEventHub::of<tasks::StepCompleted>(client()).emit(
            {by, gd->totalTasksCompleted, gd->totalTasks, task});
}

void TaskProgressBar::addFill(bool add) {
    if (!initialized) return;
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
    if (fillAmount >= TaskTunables::winFill && isHost()) {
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
