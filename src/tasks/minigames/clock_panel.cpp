#include "tasks/minigames/clock_panel.h"

#include <algorithm>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}
void setText(engine::Scene& s, engine::ObjectId id, const std::string& text) {
    if (auto* o = byId(s, id))
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}
}  // namespace

std::string clockText(int minutes) {
    const int m = std::clamp(minutes, 0, 99);
    return "12:" + std::string(m < 10 ? "0" : "") + std::to_string(m);
}

void ClockPanel::start() {
    taskEnabled = true;
    newPuzzle();
    if (auto* events = scene().find("EventSystem"))
        if (events->getComponent<engine::SoundSource>()) audioSource = events->id();
}

void ClockPanel::newPuzzle() {
    markedClock = client().random().range(0, 2);
    setMinutes = 0;
    for (size_t i = 0; i < clocks.size(); ++i) {
        const int target =
            client().random().range(TaskTunables::clockTargetMin, TaskTunables::clockTargetMax + 1);
        setText(scene(), clocks[i].targetTimeText, clockText(target));
        const bool marked = static_cast<int>(i) == markedClock;
        if (auto* mark = byId(scene(), clocks[i].markObject)) mark->setActive(marked);
        if (marked) markedTargetMinutes = target;
        setText(scene(), clocks[i].setTimeText, clockText(0));
    }
}

void ClockPanel::showSet() {
    setText(scene(), clocks[static_cast<size_t>(markedClock)].setTimeText, clockText(setMinutes));
}

void ClockPanel::addMinute() {
    if (!taskEnabled) return;
    setMinutes = std::min(setMinutes + 1, TaskTunables::clockMinutesMax);
    showSet();
}

void ClockPanel::removeMinute() {
    if (!taskEnabled) return;
    setMinutes = std::max(setMinutes - 1, 0);
    showSet();
}

void ClockPanel::play(const std::string& sound) {
    auto* source = byId(scene(), audioSource);
    if (auto* s = source ? source->getComponent<engine::SoundSource>()
                         : gameObject().getComponent<engine::SoundSource>())
        s->playOneShot(sound);
}

void ClockPanel::confirmTime() {
    if (setMinutes != markedTargetMinutes) {
        play(wrong);
        if (!prefabWrong.empty() && !scene().instantiate(prefabWrong))
            client().log().warning("No wrong-answer template \"" + prefabWrong + "\"");
        // The player has to open the station again, which draws a new puzzle.
        scene().destroy(gameObject(), TaskTunables::clockWrongCloseWait);
        return;
    }
    if (!isNotComplete(scene())) return;
    taskEnabled = false;
    play(completed);
    for (auto id : {close, buttonAdd, buttonMinus, buttonDone})
        if (auto* o = byId(scene(), id)) scene().destroy(*o);
    close = buttonAdd = buttonMinus = buttonDone = 0;
    const auto at = gameObject().position();
    if (!scene().instantiate(tablet, {at.x, at.y, TaskTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

}  // namespace jelly::tasks
