#include "tasks/minigames/numbers_panel.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::Text* textOf(engine::Scene& s, engine::ObjectId id) {
    auto* o = id ? s.findById(id) : nullptr;
    return o ? o->getComponent<engine::Text>() : nullptr;
}
}  // namespace

void NumbersPanel::start() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
    for (size_t i = 0; i < targetNumbers.size(); ++i) {
        int drawn = 0;
        // Three different targets: a number already taken is drawn again.
        do {
            drawn = client().random().range(1, TaskTunables::numberTargetMax + 1);
        } while (std::find(targetNumbers.begin(), targetNumbers.begin() + static_cast<std::ptrdiff_t>(i),
                           drawn) != targetNumbers.begin() + static_cast<std::ptrdiff_t>(i));
        targetNumbers[i] = drawn;
        if (auto* t = textOf(scene(), targetTexts[i])) t->text = std::to_string(drawn);
    }
}

int NumbersPanel::shown(size_t i) const {
    auto* t = textOf(scene(), numberTexts[i]);
    int value = 0;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), value);
    return value;
}

void NumbersPanel::changeNumber(int NumberID) {
    if (NumberID < 1 || NumberID > static_cast<int>(numberTexts.size())) return;
    const auto i = static_cast<size_t>(NumberID - 1);
    const int next = shown(i) % TaskTunables::numberShownMax + 1;
    if (auto* t = textOf(scene(), numberTexts[i])) t->text = std::to_string(next);
    for (size_t k = 0; k < targetNumbers.size(); ++k)
        if (shown(k) != targetNumbers[k]) return;
    completeTask();
}

void NumbersPanel::disableControls() {
    for (auto id : numberButtons)
        if (auto* o = scene().findById(id))
            if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace jelly::tasks
