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

void Inicializador_Master::Open() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
    auto* counter = inicializador_Counter;
    if (!counter) return;
    if (counter->loading) {
        setPower(false);
        showDisplay();
    }
    // The copy's own value is still 0 here, so the first frame shows the whole count.
    showRemaining(time);
    if (counter->time >= counter->totalTime) finish(TasksTunables::initialiserLateOpenWait);
}

void Inicializador_Master::poweron() {
    setPower(false);
    showDisplay();
    if (inicializador_Counter) inicializador_Counter->CargaInicilizada();
}

void Inicializador_Master::update() {
    auto* counter = inicializador_Counter;
    if (!taskEnabled || !counter) return;
    if (time < counter->totalTime) {
        if (counter->time != time) {
            time = counter->time;
            showRemaining(time);
        }
    } else {
        finish(TasksTunables::initialiserEndWait);
    }
}

void Inicializador_Master::CompleteTask() {
    if (!isNotComplete(scene())) return;
    const auto at = gameObject().position();
    if (!scene().instantiate(tablet, {at.x, at.y, TasksTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

void Inicializador_Master::showRemaining(int counted) {
    if (auto* o = byId(scene(), iniciando))
        if (auto* text = o->getComponent<engine::Text>())
            // Spanish whatever the language, as the device's own display.
            text->text = std::to_string(inicializador_Counter->totalTime - counted) + " segundos";
}

void Inicializador_Master::finish(double wait) {
    taskEnabled = false;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(completed);
    showDisplay();
    if (auto* c = byId(scene(), close)) scene().destroy(*c);
    close = 0;
    invoke("CompleteTask", wait, [this] { CompleteTask(); });
}

void Inicializador_Master::setPower(bool usable) {
    if (auto* o = byId(scene(), power))
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = usable;
}

void Inicializador_Master::showDisplay() {
    if (auto* o = byId(scene(), encendiendo)) o->setActive(true);
}

}  // namespace jelly::tasks
