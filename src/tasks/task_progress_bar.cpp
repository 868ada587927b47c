#include "tasks/task_progress_bar.h"

#include <string>

#include "avatar/character_movement.h"
#include "core/room_rule_values.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/task_catalogue.h"
#include "core/round_end.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"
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

const std::int32_t* intArg(const ValueArray& args, size_t i) {
    return i < args.size() ? args[i].get<std::int32_t>() : nullptr;
}

}  // namespace

Progress_bar::Progress_bar() {
    for (const auto& t : core::kTaskCatalogue) {
        AllJobsQUICKListado[t.id] = {t.steps, std::string(t.name)};
        (t.quick ? TareasQUICKListado : TareasNORMALListado).push_back({t.id, t.steps, std::string(t.name)});
    }
}

void Progress_bar::awake() {
    onMessage(std::string(TaskNames::onShowMessage), [this] { OnShow(); });
    // A completed step announced by broadcast counts like one announced by the bar's own call.
    registrations_.push_back(core::EventRouter::of(client()).on(
        protocol::BYTES::GET_TASK_COMPLETE, [this](const ValueArray&, std::int32_t) { AddFill(true); }));
    // A leaver's steps leave the room's count, and the bar is drawn again for the players still in.
    registrations_.push_back(
        core::MatchEvents::of(client()).playerLeftPlay.subscribe([this](const core::PlayerLeftPlay& e) {
            UpdateSeparators();
            reduce_tasks(tasksOfPlayer(e.actor));
            AddFill(false);
        }));
    auto* v = view();
    if (!v) {
        client().log().warning("Progress_bar has no NetworkView; its remote calls stay on this client");
        return;
    }
    // The router checks each call's authority rule from the remote-call table before these run.
    auto& router = core::EventRouter::of(client());
    router.onCall(client(), *v, "receive_tasks", [this](const ValueArray& args, std::int32_t) {
        const auto* total = intArg(args, 0);
        const auto* player = intArg(args, 1);
        if (!total || !player || *total < 0 || *total > TasksTunables::maxStepsPerPlayer) {
            client().log().warning("receive_tasks dropped: malformed arguments");
            return;
        }
        receive_tasks(*total, *player);
    });
    v->onCall("_CompleteTaskProgress",
              [this](const ValueArray&, std::int32_t sender) { _CompleteTaskProgress(sender); });
    router.onCall(client(), *v, "WinByProgressBar",
                  [this](const ValueArray&, std::int32_t) { WinByProgressBar(); });
    router.onCall(client(), *v, "LoseByProgressBar",
                  [this](const ValueArray&, std::int32_t) { LoseByProgressBar(); });
    v->onCall("WatchingCam", [this](const ValueArray& args, std::int32_t sender) {
        const bool* watching = args.empty() ? nullptr : args[0].get<bool>();
        if (!watching) {
            client().log().warning("WatchingCam dropped: malformed arguments");
            return;
        }
        core::MatchEvents::of(client()).watchingChanged.emit({sender, *watching});
        WatchingCam(*watching);
    });
}

void Progress_bar::onDestroy() {
    registrations_.clear();
}

Progress_bar* Progress_bar::of(engine::Scene& scene) {
    auto& s = core::GameData::statics(scene.client());
    if (auto* o = s.progressBar ? scene.findById(s.progressBar) : nullptr)
        if (auto* bar = o->getComponent<Progress_bar>()) return bar;
    return scene.findComponent<Progress_bar>();
}

session::NetworkView* Progress_bar::view() const {
    return gameObject().getComponent<session::NetworkView>();
}

core::GameData* Progress_bar::gameData() const {
    return core::GameData::statics(client()).gameData;
}

bool Progress_bar::isHost() const {
    auto* v = view();
    return !v || !v->session() || v->session()->network().isHost();
}

bool Progress_bar::localIsDeserter() const {
    auto* v = view();
    if (!v || !v->session()) return false;
    const auto* me = v->session()->network().localPlayer();
    if (!me) return false;
    const auto role = protocol::intProperty(*me, protocol::PlayerKeys::MyRole);
    return role && !core::isInnocentSide(*role);
}

engine::GameObject* Progress_bar::mapaBg() const {
    if (MAPA_BG) return scene().findById(MAPA_BG);
    // The minimap may be built after the bar; it is found once, active or not.
    for (auto* o : scene().objects())
        if (o->name() == TaskNames::mapaBg && !o->isBeingDestroyed()) return o;
    return nullptr;
}

void Progress_bar::playClip(std::string_view clip) {
    if (auto* clips = gameObject().getComponent<engine::ClipPlayer>())
        if (clips->hasClip(std::string(clip))) clips->play(std::string(clip));
}

void Progress_bar::OnShow() {
    if (initialized) return;
    initialized = true;
    if (auto* gd = gameData())
        if (auto* mini = gd->MINIMAP ? scene().findById(gd->MINIMAP) : nullptr) mini->setActive(true);
    tasks.clear();
    TareasQUICKListadoREMOVABLE = TareasQUICKListado;
    TareasNORMALListadoREMOVABLE = TareasNORMALListado;
    initializeBar();
}

void Progress_bar::initializeBar() {
    UpdateSeparators();
    GetMyTasks();
}

void Progress_bar::UpdateSeparators() {
    invoke("CallUpdateSeparators", TasksTunables::separatorDelay, [this] { CallUpdateSeparators(); });
}

void Progress_bar::draw(std::vector<Entry>& list, size_t wanted) {
    // A list emptied by a room rule beyond its size would never finish the draw; stop there instead.
    while (tasks.size() < wanted && !list.empty()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (client().random().range(0, TasksTunables::drawFaces) != TasksTunables::drawHit) continue;
            tasks[it->id] = it->steps;
            myTasks += it->steps;
            list.erase(it);
            break;
        }
    }
}

void Progress_bar::GetMyTasks() {
    if (localIsDeserter()) return;
    const auto& rules = client().state().get<core::customData>();
    const int complex = std::max(0, rules.whole("complex"));
    const int normal = std::max(0, rules.whole("normal"));
    draw(TareasNORMALListadoREMOVABLE, static_cast<size_t>(complex));
    draw(TareasQUICKListadoREMOVABLE, static_cast<size_t>(complex) + static_cast<size_t>(normal));
    std::int32_t me = 0;
    if (auto* v = view(); v && v->session()) me = v->session()->network().localActor();
    if (auto* v = view())
        v->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{myTasks}), Value(me)});
    else
        receive_tasks(myTasks, me);
    if (myTasks > 0) core::MatchEvents::of(client()).tasksDrawn.emit({me, myTasks});
    ShowTaskInMini();
}

void Progress_bar::ShowTaskInMini() {
    auto* bg = mapaBg();
    for (const auto& [id, steps] : tasks) {
        if (bg)
            if (auto* group = directChild(*bg, std::to_string(id))) {
                group->setActive(true);
                for (int sub = 1; sub <= steps; ++sub)
                    setActive(directChild(*group, std::to_string(sub)), true);
            }
        auto entry = AllJobsQUICKListado.find(id);
        if (entry == AllJobsQUICKListado.end()) continue;
        for (auto* station : scene().findAllWithTag(entry->second.second)) {
            setActive(directChild(*station, std::string(TaskNames::inactive)), false);
            setActive(directChild(*station, std::string(TaskNames::active)), true);
        }
    }
}

void Progress_bar::receive_tasks(int total, int playerNumber) {
    if (playerNumber != -1) {
        announced_[playerNumber] = total;
        storeOnAvatar(total, playerNumber);
    }
    if (auto* gd = gameData()) gd->totalTasks += total;
}

void Progress_bar::storeOnAvatar(int total, int playerNumber) {
    auto* v = view();
    if (!v || !v->session()) return;
    auto& session = *v->session();
    for (const auto& [id, object] : session.network().objects()) {
        if (protocol::isSceneViewId(id) || object.creator != playerNumber) continue;
        if (auto* other = session.view(id))
            if (auto* movement = other->gameObject().getComponent<avatar::CharacterMovement>())
                movement->tasks = total;
    }
}

int Progress_bar::tasksOfPlayer(std::int32_t playerNumber) const {
    auto it = announced_.find(playerNumber);
    return it == announced_.end() ? 0 : it->second;
}

void Progress_bar::reduce_tasks(int total) {
    if (auto* gd = gameData()) gd->totalTasks -= total;
    startCalculate();
}

void Progress_bar::CompleteTaskProgress(int TaskID, int SubID) {
    ownSteps_.push_back(TaskID);
    if (auto* v = view())
        v->rpc("_CompleteTaskProgress", CallTarget::AllKept);
    else
        _CompleteTaskProgress(-1);
    if (auto* bg = mapaBg())
        if (auto* group = directChild(*bg, std::to_string(TaskID)))
            setActive(directChild(*group, std::to_string(SubID)), false);
}

void Progress_bar::_CompleteTaskProgress(std::int32_t by) {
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
    AddFill(true);
    auto* gd = gameData();
    if (counted && gd)
        core::MatchEvents::of(client()).stepCompleted.emit(
            {by, gd->TotalTaskCompleted, gd->totalTasks, task});
}

void Progress_bar::AddFill(bool add) {
    if (!initialized) return;
    if (add) {
        if (auto* sound = gameObject().getComponent<engine::SoundSource>())
            sound->playOneShot(energyAddSound);
        if (auto* gd = gameData()) ++gd->TotalTaskCompleted;
    }
    startCalculate();
}

void Progress_bar::startCalculate() {
    startRoutine(CalculateProgress());
}

void Progress_bar::showFill() {
    if (auto* f = Fill ? scene().findById(Fill) : nullptr)
        if (auto* image = f->getComponent<engine::Image>()) image->fillAmount = fillAmount;
}

engine::Routine Progress_bar::CalculateProgress() {
    auto* gd = gameData();
    if (gd && gd->totalTasks > 0) {
        const float target = static_cast<float>(gd->TotalTaskCompleted) / static_cast<float>(gd->totalTasks);
        while (fillAmount < target) {
            fillAmount += TasksTunables::fillStep;
            showFill();
            co_await engine::wait(TasksTunables::fillStepWait);
        }
        fillAmount = target;
        showFill();
    }
    if (fillAmount >= TasksTunables::winFill && isHost()) {
        if (auto* ending = winLose()) ending->decidedBy("tasks");
        if (auto* v = view())
            v->rpc("WinByProgressBar", CallTarget::All);
        else
            WinByProgressBar();
    }
}

void Progress_bar::CallUpdateSeparators() {
    auto* holder = separators ? scene().findById(separators) : nullptr;
    if (!holder) return;
    for (auto* c : holder->children()) scene().destroy(*c);
    int innocents = 0;
    if (auto* v = view(); v && v->session())
        for (const auto* p : v->session()->network().players()) {
            if (p->inactive) continue;
            const auto role = protocol::intProperty(*p, protocol::PlayerKeys::MyRole);
            // A player without a role yet still carries the innocent number from its avatar.
            if (!role || core::isInnocentSide(*role)) ++innocents;
        }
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

void Progress_bar::CallWin() {
    if (auto* v = view())
        v->rpc("WinByProgressBar", CallTarget::All);
    else
        WinByProgressBar();
}

void Progress_bar::CallLose() {
    if (auto* v = view())
        v->rpc("LoseByProgressBar", CallTarget::All);
    else
        LoseByProgressBar();
}

core::WIN_LOSE* Progress_bar::winLose() const {
    auto id = core::GameData::statics(client()).win_lose;
    auto* o = id ? scene().findById(id) : nullptr;
    return o ? o->getComponent<core::WIN_LOSE>() : nullptr;
}

void Progress_bar::WinByProgressBar() {
    auto id = core::GameData::statics(client()).win_lose;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::winRound));
}

void Progress_bar::LoseByProgressBar() {
    auto id = core::GameData::statics(client()).win_lose;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::loseRound));
}

void Progress_bar::CallRPCWatchCam(bool watching) {
    if (auto* v = view())
        v->rpc("WatchingCam", CallTarget::All, {Value(watching)});
    else
        WatchingCam(watching);
}

void Progress_bar::WatchingCam(bool watching) {
    auto* gd = gameData();
    if (!gd) return;
    if (watching) {
        gd->isGlobalWatching = true;
        return;
    }
    if (gd->isLocalWatching) {
        gd->isGlobalWatching = true;
        CallRPCWatchCam(true);
    } else {
        gd->isGlobalWatching = false;
    }
}

void Progress_bar::ReloadGameCall() {
    auto id = core::GameData::statics(client()).win_lose;
    if (auto* o = id ? scene().findById(id) : nullptr) o->sendMessage(std::string(TaskNames::reloadGame));
}

void Progress_bar::hideItemsInProgressBar(bool flag) {
    for (auto id : {bgG, fillG, topG, separatorsG})
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(flag);
}

}  // namespace jelly::tasks
