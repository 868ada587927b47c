#include "tasks/task.h"

#include <string>

#include "core/alive_status.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/sabotage.h"
#include "core/screen_guards.h"
#include "core/task_catalogue.h"
#include "core/task_templates_by_id.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "tasks/minigames/initialiser_countdown.h"
#include "tasks/minigames/initialiser_game.h"
#include "tasks/task_names.h"
#include "tasks/task_progress_bar.h"
#include "tasks/task_screen_ids.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
using core::SpecialTaskIds;
engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}
}  // namespace

void Task::start() {
    actionButton = client().state().get<TaskScreenIds>().actionButton;
    setMarkers(false, true);
}

bool Task::isLocalAvatar(const engine::GameObject& o) const {
    if (!o.compareTag(std::string(TaskNames::playerTag))) return false;
    auto* view = o.getComponent<session::NetworkView>();
    // An avatar without a network view counts as local, so stations also work without a network.
    return !view || view->isMine();
}

void Task::setMarkers(bool in, bool out) {
    if (auto* o = byId(scene(), inMarker)) o->setActive(in);
    if (auto* o = byId(scene(), outMarker)) o->setActive(out);
}

void Task::setButton(bool enabled) {
    if (auto* o = byId(scene(), actionButton))
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = enabled;
}

bool Task::buttonEnabled() const {
    auto* o = byId(scene(), actionButton);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    // A missing button counts as enabled, so the pre-round check in update still runs without one.
    return !b || b->interactable;
}

bool Task::playerDead() const {
    auto* o = byId(scene(), player);
    auto* status = o ? o->getComponent<core::AliveStatus>() : nullptr;
    // With no avatar stored, or one without a status, the answer is false.
    return status && !status->isPlayerAliveNow();
}

// A repair point with nothing to repair.
bool Task::repairIdle() const {
    const auto* sabotage = core::Sabotage::repairedBy(taskId);
    return sabotage && !sabotage->on(core::GameData::statics(client()));
}

void Task::onTriggerEnter(engine::Collider& other) {
    auto& avatar = other.gameObject();
    if (!isLocalAvatar(avatar)) return;
    const int state = core::GameData::statics(client()).gameState;
    if (taskId == SpecialTaskIds::PreRound) {
        if (state != core::GameStates::Waiting) return;
        setButton(true);
        playerClose = true;
        setMarkers(true, false);
        return;
    }
    if (state != core::GameStates::Playing) return;
    player = avatar.id();
    setButton(true);
    playerClose = true;
    setMarkers(true, false);
    const bool repair = core::Sabotage::repairedBy(taskId) != nullptr;
    if (repair && (repairIdle() || playerDead())) {
        player = 0;
        setButton(false);
        playerClose = false;
        setMarkers(false, false);
    }
}

void Task::onTriggerExit(engine::Collider& other) {
    if (!isLocalAvatar(other.gameObject())) return;
    player = 0;
    setButton(false);
    playerClose = false;
    setMarkers(false, true);
    // An idle repair point shows neither marker, so the OUT marker just lit goes out again.
    if (repairIdle()) setMarkers(false, false);
}

bool Task::anyScreenOpen() const {
    using core::ScreenTags;
    for (auto tag : {ScreenTags::KeptScreen, ScreenTags::Task, ScreenTags::Kill,
                     ScreenTags::VoteConfirmScreen, ScreenTags::Chat})
        if (core::ScreenGuards::isOpen(scene(), tag)) return true;
    return false;
}

bool Task::triggered() const {
    auto& input = client().input();
    auto* button = byId(scene(), actionButton);
    const std::string name = button ? button->name() : std::string(TaskNames::actionButton);
    // The button is looked up under its object's name, with a fixed name when there is no object.
    // The key acts on release.
    return input.button(name).down || input.keyUp(engine::Key::E);
}

void Task::update() {
    const int state = core::GameData::statics(client()).gameState;
    if (taskId == SpecialTaskIds::PreRound && playerClose && buttonEnabled() &&
        state != core::GameStates::Waiting) {
        auto* in = byId(scene(), inMarker);
        if (!in || in->activeSelf()) {
            setButton(false);
            playerClose = false;
            setMarkers(false, true);
        }
    }
    if (!triggered() || !playerClose || anyScreenOpen()) return;
    if (!(state == core::GameStates::Playing ||
          (state == core::GameStates::Waiting && taskId == SpecialTaskIds::PreRound)))
        return;
    const bool repair = core::Sabotage::repairedBy(taskId) != nullptr;
    if (repair && playerDead() && state == core::GameStates::Playing) return;
    open();
}

void Task::open() {
    if (auto* group = gameObject().parent()) core::GameData::setTask(scene(), *group);
    const std::string name = client().state().get<core::TaskTemplatesById>().templateFor(taskId);
    auto* game = name.empty() ? nullptr : scene().instantiate(name);
    if (!game) {
        client().log().warning("No mini-game template for task id " + std::to_string(taskId));
        return;
    }
    game->setName(std::string(TaskNames::openTask));
    // The initialiser gets the station's counter, which keeps running while its mini-game is closed.
    if (taskId == TaskTunables::initialiserTaskId)
        if (auto* master = game->getComponent<InitialiserGame>()) {
            master->stationCounter = gameObject().getComponent<InitialiserCountdown>();
            master->onOpen();
        }
    if (taskId == SpecialTaskIds::SecurityCameras) {
        if (auto* data = core::GameData::statics(client()).gameData) data->isLocalWatching = true;
        if (auto* bar = TaskProgressBar::of(scene())) bar->callWatchingCam(true);
    }
}

}  // namespace jelly::tasks
