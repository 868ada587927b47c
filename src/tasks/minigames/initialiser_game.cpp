#include "tasks/minigames/initialiser_game.h"

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/initialiser_countdown.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}
}  // namespace

void InitialiserGame::onOpen() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
    auto* counter = stationCounter;
    if (!counter) return;
    if (counter->loading) {
        setPower(false);
        showDisplay();
    }
    // The copy's own value is still 0 here, so the first frame shows the whole count.
    showRemaining(time);
    if (counter->time >= counter->totalTime) finish(TaskTunables::initialiserLateOpenWait);
}

void InitialiserGame::powerOn() {
    setPower(false);
    showDisplay();
    if (stationCounter) stationCounter->switchOn();
}

void InitialiserGame::update() {
    auto* counter = stationCounter;
    if (!taskEnabled || !counter) return;
    if (time < counter->totalTime) {
        if (counter->time != time) {
            time = counter->time;
            showRemaining(time);
        }
    } else {
        finish(TaskTunables::initialiserEndWait);
    }
}

void InitialiserGame::completeTask() {
    if (!isNotComplete(scene())) return;
    const auto at = gameObject().position();
    if (!scene().instantiate(tablet, {at.x, at.y, TaskTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

void InitialiserGame::showRemaining(int counted) {
    if (auto* o = byId(scene(), secondsText))
        if (auto* text = o->getComponent<engine::Text>())
            // Spanish whatever the language, as the device's own display.
            text->text = std::to_string(stationCounter->totalTime - counted) + " segundos";
}

void InitialiserGame::finish(double wait) {
    taskEnabled = false;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(completed);
    showDisplay();
    if (auto* c = byId(scene(), close)) scene().destroy(*c);
    close = 0;
    invoke("CompleteTask", wait, [this] { completeTask(); });
}

void InitialiserGame::setPower(bool usable) {
    if (auto* o = byId(scene(), power))
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = usable;
}

void InitialiserGame::showDisplay() {
    if (auto* o = byId(scene(), startingDisplay)) o->setActive(true);
}

}  // namespace jelly::tasks
